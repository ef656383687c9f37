// SPDX-License-Identifier: MIT
// The platform's user-visible texts. Two sources, two languages, as a user of the original
// meets them: the class library's own messages (its exceptions, the names of shortcut keys)
// are English, as the library ships them; what the operating system shows itself (a message
// box's buttons and default caption, an edit box's context menu) is Dutch, the user's language.
// A text is here when a user can meet it with a sound program: the platform's dialogs and
// menus, and errors that outside data causes (files, form files, pictures, typed numbers).
// Messages only a fault in a program's own code can raise (a class registered twice, a control
// made its own parent) are diagnostics for its developer and stay beside the code raising them.
// Header-only and free of our types, so every layer reaches it; %s and %d are filled by rtl's
// Format, or below rtl by base::FormatText (format_text.h), the formatter behind it.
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
inline constexpr const char* SWriteInvalidFloat = "Invalid floating point value";  // not finite

// A form file's mistakes, each one line: "Hello.dfm:9: OnClick = GoClik: THelloForm has no
// handler GoClik". SAtProperty puts the property and its value before what is wrong with them.
inline constexpr const char* SAtFileLine = "%s:%d: %s";
inline constexpr const char* SAtFile = "%s: %s";
inline constexpr const char* SAtProperty = "%s = %s: %s";
inline constexpr const char* SNoSuchProperty = "%s has no property %s";
inline constexpr const char* SNoSubProperties = "%s has no properties of its own";
inline constexpr const char* SNoSuchHandler = "%s has no handler %s";
inline constexpr const char* SHandlerDoesNotFit = "%s takes other parameters than this event";
inline constexpr const char* SNotAHandlerName = "not a handler name";
inline constexpr const char* SNotANumber = "not a number";
inline constexpr const char* SNotAWholeNumber = "not a whole number";
inline constexpr const char* SOutOfRange = "out of range %s..%s";
inline constexpr const char* SNotABoolean = "not True or False";
inline constexpr const char* SNotAString = "not a string";
inline constexpr const char* SNotA = "not a %s";                     // "not a colour"
inline constexpr const char* SNotOneOf = "not a %s (%s)";            // an enumeration and its names
inline constexpr const char* SNotASetOf = "not a set of %s (%s)";
inline constexpr const char* SMemberNotOneOf = "%s is not a %s (%s)";
inline constexpr const char* SNotAComponentName = "not a component name";
inline constexpr const char* SNotAListOfStrings = "not a list of strings";
inline constexpr const char* SNotACollection = "not a collection";
inline constexpr const char* SNotAValueFor = "not a value for a %s";
inline constexpr const char* SNoBinaryData = "a %s holds no binary data";
inline constexpr const char* SFieldHoldsOther = "%s.%s holds a %s, not a %s";
inline constexpr const char* SNotAListOfIntegers = "not a list of %d integers";
// What a lenient reader (the form viewer) kept without understanding it, said once each.
inline constexpr const char* SKeptUnknownClass = "class %s is not known here; kept as read";
inline constexpr const char* SKeptUnknownProperty = "%s has no property %s; kept as read";
inline constexpr const char* SWhatColour = "colour";
inline constexpr const char* SWhatCursor = "cursor";
inline constexpr const char* SWhatCharset = "character set";
inline constexpr const char* SFormClientArea = "the form's client area would be %d x %d pixels";

// The form-file parser's complaints, after "line N: ". An expected token is named in quotes
// ("'object'") or by what it is (SParseWhat...).
inline constexpr const char* SParseExpected = "%s expected";
inline constexpr const char* SParseListExpected = "',' or ']' expected";
inline constexpr const char* SParseWhatObjectName = "object name";
inline constexpr const char* SParseWhatClassName = "class name";
inline constexpr const char* SParseWhatIdentifier = "identifier";
inline constexpr const char* SParseWhatPropertyName = "property name";
inline constexpr const char* SParseWhatString = "string";
inline constexpr const char* SParseWhatSetMember = "set member";
inline constexpr const char* SParseInvalidCharacter = "invalid character #%d";
inline constexpr const char* SParseInvalidNumber = "invalid number";
inline constexpr const char* SParseUnterminatedString = "unterminated string";
inline constexpr const char* SParseInvalidCharCode = "invalid character code";
inline constexpr const char* SParseUnterminatedBinary = "unterminated binary data";
inline constexpr const char* SParseInvalidBinary = "invalid binary data";
inline constexpr const char* SParseTextAfterEnd = "text after the final 'end'";
inline constexpr const char* SParseNestingTooDeep = "nesting too deep";
inline constexpr const char* SParseUnexpectedEnd = "unexpected end of text";
inline constexpr const char* SParseInvalidValue = "invalid property value";
// Warnings of the form parser: the text reads, but not exactly as written.
inline constexpr const char* SParseCharacterLost = "a character the code page cannot hold shows as '?'";
inline constexpr const char* SParseCharactersLost = "%d characters the code page cannot hold show as '?', the first here";

// What keeps the platform from starting or drawing: no display, a library or a font missing.
inline constexpr const char* SNoDisplayNamed = "Cannot open a display: neither DISPLAY nor WAYLAND_DISPLAY is set";
inline constexpr const char* SCannotOpenXDisplay = "Cannot open the X display \"%s\"";
inline constexpr const char* SCannotOpenWaylandDisplay = "Cannot open the Wayland display \"%s\"";
inline constexpr const char* SCannotOpenEitherDisplay = "Cannot open the X display \"%s\" or Wayland display \"%s\"";
inline constexpr const char* SWithCause = "%s (%s)";  // a message and the cause the system gave
inline constexpr const char* SCannotLoadLibrary = "cannot load %s (install the %s package)";
inline constexpr const char* SLibraryLacks = "a library lacks %s";
inline constexpr const char* SFontconfigInit = "fontconfig could not be initialised";
inline constexpr const char* SNoFontFor =
    "fontconfig found no font for \"%s\" (wanted \"%s\"): install the fonts-liberation package";
inline constexpr const char* SFreeTypeInit = "FreeType could not be initialised";
inline constexpr const char* SFreeTypeOpen = "FreeType could not open %s";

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

// The standard buttons' captions (a bit button's Kind), in the message box's language.
inline constexpr const char* SOKButton = "OK";
inline constexpr const char* SCancelButton = "Annuleren";
inline constexpr const char* SHelpButton = "&Help";
inline constexpr const char* SYesButton = "&Ja";
inline constexpr const char* SNoButton = "&Nee";
inline constexpr const char* SCloseButton = "&Sluiten";
inline constexpr const char* SAbortButton = "Afbreken";
inline constexpr const char* SRetryButton = "&Opnieuw";
inline constexpr const char* SIgnoreButton = "&Negeren";
inline constexpr const char* SAllButton = "&Alles";

// An edit box's context menu.
inline constexpr const char* SEditUndo = "&Ongedaan maken";
inline constexpr const char* SEditCut = "K&nippen";
inline constexpr const char* SEditCopy = "&Kopi\xEBren";
inline constexpr const char* SEditPaste = "&Plakken";
inline constexpr const char* SEditDelete = "&Verwijderen";
inline constexpr const char* SEditSelectAll = "&Alles selecteren";

} // namespace PlatformText
