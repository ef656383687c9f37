// SPDX-License-Identifier: MIT
// The platform's user-visible texts. Two sources, two languages, as a user of the original
// meets them: the class library's own messages (its exceptions, the names of shortcut keys)
// are English, as the library ships them; what the operating system shows itself (a message
// box's buttons and default caption, an edit box's context menu) is Dutch, the user's language.
// A text is here when a user can meet it with a sound program: the platform's dialogs and
// menus, and errors that outside data causes (files, form files, pictures, typed numbers).
// Messages only a fault in a program's own code can raise (a class registered twice, a control
// made its own parent) are diagnostics for its developer and stay beside the code raising them.
// %s and %d are filled by Format.
#pragma once

namespace PlatformText {

// ---- The class library's messages ----------------------------------------------------------
inline constexpr const char* SFOpenError = "Cannot open file %s";
inline constexpr const char* SFCreateError = "Cannot create file %s";
inline constexpr const char* SReadError = "Stream read error";
inline constexpr const char* SWriteError = "Stream write error";
inline constexpr const char* SListIndexError = "List index out of bounds (%d)";
inline constexpr const char* SBitsIndexError = "Bits index out of range";
inline constexpr const char* SInvalidFloat = "'%s' is not a valid floating point value";
inline constexpr const char* SInvalidInteger = "'%s' is not a valid integer value";
inline constexpr const char* SInvalidPropertyValue = "Invalid property value";
inline constexpr const char* SUnknownProperty = "Property %s does not exist";
inline constexpr const char* SClassNotFound = "Class %s not found";
inline constexpr const char* SComponentNotFound = "Component %s not found";
inline constexpr const char* SInvalidComponentName = "'%s' is not a valid component name";
inline constexpr const char* SDuplicateComponentName = "A component named %s already exists";
inline constexpr const char* SFormNestingTooDeep = "Form nesting too deep";
inline constexpr const char* SResNotFound = "Resource %s not found";
inline constexpr const char* SRegisterComponents = "RegisterComponents can only be called from within a design package";
inline constexpr const char* SInvalidPictureData = "Invalid picture data";
inline constexpr const char* SUnknownPictureFormat = "Unknown picture format %s";
inline constexpr const char* SInvalidBitmapData = "Invalid bitmap data";
inline constexpr const char* SInvalidBitmap = "Bitmap image is not valid";
inline constexpr const char* SInvalidIcon = "Icon image is not valid";
inline constexpr const char* SInvalidImageListData = "Invalid image list data";

// Shortcut keys as menus show them ("Ctrl+Del").
inline constexpr const char* SmkcBkSp = "BkSp";
inline constexpr const char* SmkcTab = "Tab";
inline constexpr const char* SmkcEnter = "Enter";
inline constexpr const char* SmkcEsc = "Esc";
inline constexpr const char* SmkcSpace = "Space";
inline constexpr const char* SmkcPgUp = "PgUp";
inline constexpr const char* SmkcPgDn = "PgDn";
inline constexpr const char* SmkcEnd = "End";
inline constexpr const char* SmkcHome = "Home";
inline constexpr const char* SmkcLeft = "Left";
inline constexpr const char* SmkcUp = "Up";
inline constexpr const char* SmkcRight = "Right";
inline constexpr const char* SmkcDown = "Down";
inline constexpr const char* SmkcIns = "Ins";
inline constexpr const char* SmkcDel = "Del";
inline constexpr const char* SmkcShift = "Shift+";
inline constexpr const char* SmkcCtrl = "Ctrl+";
inline constexpr const char* SmkcAlt = "Alt+";

// ---- The system's texts (cp1252) -------------------------------------------------------------
inline constexpr const char* SMsgBoxOK = "OK";
inline constexpr const char* SMsgBoxCancel = "Annuleren";
inline constexpr const char* SMsgBoxYes = "&Ja";
inline constexpr const char* SMsgBoxNo = "&Nee";
inline constexpr const char* SMsgBoxCaption = "Fout";  // when the caller gives none

// An edit box's context menu.
inline constexpr const char* SEditUndo = "&Ongedaan maken";
inline constexpr const char* SEditCut = "K&nippen";
inline constexpr const char* SEditCopy = "&Kopi\xEBren";
inline constexpr const char* SEditPaste = "&Plakken";
inline constexpr const char* SEditDelete = "&Verwijderen";
inline constexpr const char* SEditSelectAll = "&Alles selecteren";

} // namespace PlatformText
