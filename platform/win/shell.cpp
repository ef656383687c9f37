// SPDX-License-Identifier: MIT
#include "platform/win/shellapi.h"

#include "platform/rtl/sysutils.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

bool IsSchemeChar(char C)
{
    return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || (C >= '0' && C <= '9') || C == '+' || C == '-' || C == '.';
}

bool HasScheme(std::string_view S)
{
    if (S.size() >= 7 && SameText(S.substr(0, 7), "mailto:")) return true;
    if (S.empty() || !((S[0] >= 'a' && S[0] <= 'z') || (S[0] >= 'A' && S[0] <= 'Z'))) return false;
    size_t I = 1;
    while (I < S.size() && IsSchemeChar(S[I])) ++I;
    return S.substr(I, 3) == "://";
}

// Marks every descriptor from 3 up close-on-exec, so the opener inherits none of ours (the
// display connection among them).
void CloseOnExecFrom3()
{
#ifdef SYS_close_range
    if (syscall(SYS_close_range, 3u, ~0u, 4u /* CLOSE_RANGE_CLOEXEC */) == 0) return;
#endif
    for (int Fd = 3; Fd < 1024; ++Fd) fcntl(Fd, F_SETFD, FD_CLOEXEC);
}

// Runs Argv in a grandchild that nobody waits for: the child in between exits at once and is
// reaped here, so the opener belongs to init and leaves no zombie. A close-on-exec pipe tells
// whether the exec itself succeeded.
bool SpawnDetached(const std::vector<std::string>& Argv, const char* Directory)
{
    std::vector<char*> Args;
    for (const std::string& A : Argv) Args.push_back(const_cast<char*>(A.c_str()));
    Args.push_back(nullptr);
    int Pipe[2];
    if (pipe2(Pipe, O_CLOEXEC) != 0) return false;
    pid_t Child = fork();
    if (Child < 0) {
        close(Pipe[0]);
        close(Pipe[1]);
        return false;
    }
    if (Child == 0) {
        close(Pipe[0]);
        pid_t Grandchild = fork();
        if (Grandchild != 0) _exit(Grandchild < 0 ? 1 : 0);
        setsid();
        int Error = 0;
        if (Directory && *Directory && chdir(Directory) != 0) Error = errno;
        if (!Error) {
            int Null = open("/dev/null", O_RDONLY);
            if (Null >= 0 && Null != 0) {
                dup2(Null, 0);
                close(Null);
            }
            CloseOnExecFrom3();
            execvp(Args[0], Args.data());
            Error = errno;
        }
        ssize_t Ignored = write(Pipe[1], &Error, sizeof Error);
        (void)Ignored;
        _exit(127);
    }
    close(Pipe[1]);
    int Status = 0;
    while (waitpid(Child, &Status, 0) < 0 && errno == EINTR) {}
    int Error = 0;
    ssize_t N;
    while ((N = read(Pipe[0], &Error, sizeof Error)) < 0 && errno == EINTR) {}
    close(Pipe[0]);
    return WIFEXITED(Status) && WEXITSTATUS(Status) == 0 && N == 0;
}

HINSTANCE Result(int Code) { return reinterpret_cast<HINSTANCE>(intptr_t(Code)); }

} // namespace

ShellHooks& GetShellHooks()
{
    static ShellHooks Hooks;
    return Hooks;
}

std::string OpenerArgument(std::string_view File)
{
    std::string Text = Cp1252ToUtf8(File);
    if (HasScheme(File) || File.starts_with('/')) return Text;
    return "http://" + Text;
}

// Parameters are for programs, not documents, and are not passed on; the show command has no
// meaning for an opener that picks its own window.
HINSTANCE ShellExecuteA(HWND, LPCSTR Verb, LPCSTR File, LPCSTR, LPCSTR Directory, int)
{
    if (Verb && *Verb && !SameText(Verb, "open")) return Result(SE_ERR_NOASSOC);
    if (!File || !*File) return Result(SE_ERR_FNF);
    const ShellHooks& Hooks = GetShellHooks();
    std::vector<std::string> Argv{Hooks.Opener, OpenerArgument(File)};
    bool Ok = Hooks.Spawn ? Hooks.Spawn(Argv) : SpawnDetached(Argv, Directory);
    return Result(Ok ? 42 : SE_ERR_FNF);
}
