// SPDX-License-Identifier: MIT
// Text form files ("object Name: TClass ... end"): parsing, writing, and applying them to a
// component tree through the published-property tables.
#pragma once

#include "platform/rtl/typinfo.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct FormObject {
    std::string Name;
    std::string ClassName;
    bool Inherited = false;  // "inherited Name: TClass"
    std::vector<FormProperty> Properties;
    std::vector<FormObject> Children;
    int Line = 0;  // where the object began in the text (0: not parsed); not compared
    bool operator==(const FormObject& O) const;
};

// Told once per text when it reads, but not exactly as written: characters the code page cannot
// hold (in UTF-8 text, or as #nnn codes) show as '?'. Line is where the first stood.
using FormTextWarning = std::function<void(int Line, const std::string& Message)>;

// Parses one object (with its children). Raises EReadError with a line number on bad input;
// never reads past the text, however malformed. The text is cp1252, or UTF-8 when it begins
// with a byte order mark or is valid UTF-8 beyond ASCII; UTF-8 is read into cp1252.
FormObject ParseFormText(std::string_view Text, const FormTextWarning& OnWarning = {});
std::string WriteFormText(const FormObject& Object);

// Applies a parsed form to Root: properties of the top object go to Root itself; each child
// object is created by class name (owner Root), named, given its parent container through
// SetParentComponent, bound to Root's published field of the same name, and filled. Event
// properties bind to Root's published methods. When all is read, csLoading is cleared and
// Loaded runs on every component read, in reading order. An error raised while an object or
// property of parsed text is applied gets "line N: " before its message, and one of a property
// also its name and value as the text has them ("line 9: Left = 'ten': not a number").
class TReader {
public:
    explicit TReader(TComponent* ARoot) : FRoot(ARoot) {}
    void ReadRootComponent(const FormObject& Form);

    // Asked for a handler that Root does not publish: true leaves the event unbound (it keeps
    // the name, so the form writes back as it was read); false, or no hook, is an error.
    std::function<bool(const std::string& MethodName)> OnMethodNotFound;

    // Lenient reading, as a designer opens a form made with classes it lacks. With
    // KeepUnknownProperties, a property no table names is kept on the object read (with its
    // full dotted name) instead of being an error. OnClassNotFound makes a component (owned by
    // Root) to stand in for an object whose class is not registered; it keeps the object's
    // class name and all its properties unapplied, and its children are read into it. Both are
    // written back as read by WriteComponent (TKeptFormText). OnSkipped hears each once per
    // class, and per class and property name, with the line of the first. Without these the
    // reader is strict: the first such object or property is an error of its line.
    bool KeepUnknownProperties = false;
    std::function<TComponent*(const FormObject& Object, TComponent* Owner)> OnClassNotFound;
    std::function<void(int Line, const std::string& Message)> OnSkipped;

    TComponent* Root() const { return FRoot; }
    // Used by event properties: the bound handler for a published method of Root; empty when
    // OnMethodNotFound chose to leave it unbound. Raises EReadError when absent.
    std::any MakeMethod(const std::string& MethodName) const;
    // Applies a property list to any persistent object (used for collection items too).
    void ReadProperties(TPersistent* Instance, const std::vector<FormProperty>& Props);
    // Component references are resolved once the whole form is read, so that a property may
    // name a component that comes later. Apply gets the component of that name (or Root).
    void FixupReference(const std::string& ComponentName, std::function<void(TComponent*)> Apply);
    // Used by designer properties: keeps the property being read, as the text has it, on the
    // object whose property list is being read, to be written back where it stood.
    void KeepProperty();

private:
    // Instance is Root or a component just made for Form; Container is its parent (null for Root).
    void ReadComponent(TComponent* Instance, const FormObject& Form, TComponent* Container);
    void ReadProperty(TPersistent* Instance, const FormProperty& Prop);
    // Keeps an unknown property, or raises the strict reader's error.
    void UnknownProperty(TPersistent* Object, const std::string& Name);
    void Skipped(const std::string& Key, int Line, const std::string& Message);
    struct Fixup {
        std::string Name;
        std::function<void(TComponent*)> Apply;
        int Line = 0;
        std::string Property, Value;  // as the form file has them, for errors
    };
    TComponent* FRoot;
    std::vector<TComponent*> FLoaded;
    std::vector<Fixup> FFixups;
    int FDepth = 0;
    int FLine = 0;            // of the property being applied
    const FormProperty* FProperty = nullptr;  // the property being applied
    TPersistent* FInstance = nullptr;          // whose property list is being read
    const FormProperty* FPrevious = nullptr;   // the property before FProperty in that list
    bool FPreviousKept = false;                // and it was kept
    std::vector<std::string> FSkipTold;
    bool FLineTold = false;  // the error in flight has its line already
};

// Builds the form-file tree of Root and its owned components (children nested by parent
// through GetChildren), leaving out properties that hold their default or are not stored.
FormObject WriteComponent(TComponent* Root);

// Form resources embedded at build time, found by the form's class name (upper-cased). FileName
// is the form file as the program's build names it ("Hello.dfm").
void RegisterFormResource(const std::string& ClassName, std::string_view Text, std::string_view FileName = {});
// Reads the form resource of the given class name into Root; raises EResNotFound-style
// EReadError when the resource does not exist. An error of the form's text names its file and
// line as a compiler does ("Hello.dfm:9: OnClick = GoClik: THelloForm has no handler GoClik"); a
// warning of the parser goes to standard error as "Hello.dfm:4: warning: ..." (the class name
// where the form was registered without a file name).
void InitInheritedComponent(TComponent* Root, const std::string& ClassName);
const std::string* FindFormResource(const std::string& ClassName);
// The class names of every form resource, as registered.
std::vector<std::string> FormResourceNames();
