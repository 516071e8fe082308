/*
 * Reads a parsed form description, a tree of objects with properties and children, into a root
 * component and the components it creates or finds. ReadRootComponent checks the root's class and
 * reads properties and children depth-first through ReadObject, ReadProp and SetValue. Component
 * references are queued as fixups and resolved only once every component has its name. Loaded then
 * runs for each component in the order it was reached, with layouts held until all have run. A
 * DefineProperties call is answered through ReadDefined, which points the cursor at one stored
 * value so that ReadInteger, ReadString and the list methods walk it.
 */
#include "platform/vcl/TReader.h"

#include "platform/rtl/ScopeGuards.h"

#include <algorithm>
#include <unordered_set>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/TStream.h"
#include "platform/rtl/TStringList.h"
#include "platform/vcl/FormResources.h"
#include "platform/vcl/TCollection.h"
#include "platform/vcl/TWinControl.h"
#include "platform/vcl/TypInfo.h"

namespace {

// Names the kind of a stored value for messages; vaTrue and vaFalse both read as "boolean", and
// any type not listed, vaNull among them, as "nothing".
std::string KindText(TValueType t)
{
    switch (t) {
    case vaInt: return "integer";
    case vaExtended: return "float";
    case vaString: return "string";
    case vaIdent: return "identifier";
    case vaFalse:
    case vaTrue: return "boolean";
    case vaBinary: return "binary data";
    case vaSet: return "set";
    case vaNil: return "nil";
    case vaList: return "list";
    case vaCollection: return "collection";
    default: return "nothing";
    }
}

} // namespace

TReader::TReader(TComponent* Root) : FRoot(Root) {}

TReader::~TReader() = default;

// Always throws, never returns, so callers may test a pointer with it and use the pointer on the
// next line. The message reads "Line N: Error reading Where.PropName: Msg", and ".PropName" is
// left out when PropName is empty.
void TReader::PropError(const std::string& Where, const std::string& PropName, int Line, const std::string& Msg) const
{
    throw EReadError("Line " + IntToStr(Line) + ": Error reading " + Where + (PropName.empty() ? "" : "." + PropName) + ": " + Msg);
}

void TReader::ReadRootComponent(const TFormObject& Tree)
{
    const TClassInfo* named = FindClassInfo(Tree.ClassName);
    // The root is accepted when its class name matches the text's, ignoring case, or when it is an
    // instance of the class the text names.
    if (!SameText(FRoot->ClassName(), Tree.ClassName) && (named == nullptr || !named->IsInstance(FRoot)))
        throw EReadError("Line " + IntToStr(Tree.Line) + ": " + FRoot->ClassName() + " cannot be read as " + Tree.ClassName);

    // Both lists are cleared so a reader can read again; FLoaded keeps every component in the
    // order reached, the root first.
    FLoaded.clear();
    FFixups.clear();
    FRoot->SetLoadingState(true);
    FRoot->SetReadingState(true);
    FLoaded.push_back(FRoot);
    try {
        // The name is set only when the text gives one that differs from the root's; a refused
        // name is reported on Name at the node's line.
        if (!Tree.Name.empty() && FRoot->Name() != Tree.Name) {
            try {
                FRoot->SetName(Tree.Name);
            } catch (const Exception& e) {
                PropError(Tree.Name, "Name", Tree.Line, e.Message());
            }
        }
        // The place used in messages is the component's name, or its class name when it has none.
        const std::string where = Tree.Name.empty() ? Tree.ClassName : Tree.Name;
        ReadProps(FRoot, where, Tree.Props);
        for (const TFormObject& child : Tree.Children) ReadObject(child, FRoot);
        // Fixups run after all children are read, so a reference may name a component that appears
        // later in the text.
        ResolveFixups();
    } catch (...) {
        // On any failure each component reached so far leaves both states before the exception
        // goes on, and no Loaded runs.
        for (TComponent* c : FLoaded) {
            c->SetReadingState(false);
            c->SetLoadingState(false);
        }
        throw;
    }
    // Reading state ends for every component before the first Loaded runs.
    for (TComponent* c : FLoaded) c->SetReadingState(false);
    // Loaded may create or free components; the list is ours and is not touched by it.
    std::vector<TComponent*> loaded = FLoaded;
    // A control's Loaded may size it (its font, its auto size), and each such change lays out all the
    // children of its parent again. So a container's layout is held from the end of its own Loaded until
    // every Loaded has run, and done once then: a form of thousands of controls is read in time linear in
    // them, instead of laying out its whole client once per control.
    std::vector<TWinControl*> held;
    RunThenRestore(
        [&] {
            // Loaded runs in read order, so each parent comes before its children. A windowed
            // control's align is disabled right after its own Loaded, which holds the layouts that
            // its children's later Loaded calls would start.
            for (TComponent* c : loaded) {
                c->Loaded();
                if (auto* w = dynamic_cast<TWinControl*>(c)) {
                    w->DisableAlign();
                    held.push_back(w);
                }
            }
        },
        [this, &held] { ReleaseAlign(held); });
}

// Enables align again only on held controls that are still the root or one of its components, in
// the order held.
void TReader::ReleaseAlign(const std::vector<TWinControl*>& Held)
{
    // Every control read is owned by the root; one that a Loaded freed is no longer among its components.
    std::unordered_set<const TComponent*> alive{FRoot};
    for (int i = 0; i < FRoot->ComponentCount(); ++i) alive.insert(FRoot->Components(i));
    // Containers first, as they were read: a parent's layout sizes its children before they lay out theirs.
    for (TWinControl* w : Held)
        if (alive.count(w) != 0) w->EnableAlign();
}

// An inherited node names a component the root already has and reads onto it; any other node
// creates its class from the registry.
void TReader::ReadObject(const TFormObject& Node, TComponent* Parent)
{
    TComponent* instance = nullptr;
    if (Node.Kind == fkInherited) {
        instance = FRoot->FindComponent(Node.Name);
        // An inherited component must already be among the root's components; its name and parent
        // are left as they are.
        if (instance == nullptr) throw EReadError("Line " + IntToStr(Node.Line) + ": Ancestor component " + Node.Name + " not found");
        instance->SetLoadingState(true);
        instance->SetReadingState(true);
        FLoaded.push_back(instance);
    } else {
        const TClassInfo* info = FindClassInfo(Node.ClassName);
        if (info == nullptr) throw EReadError("Line " + IntToStr(Node.Line) + ": Class " + Node.ClassName + " not found");
        if (!info->Create) throw EReadError("Line " + IntToStr(Node.Line) + ": Class " + Node.ClassName + " cannot be created");
        // Created with the root as owner, so every component read can be found through the root.
        instance = info->Create(FRoot);
        // States and the FLoaded entry come before SetName, so a refused name still has its states
        // cleared by the root's catch.
        instance->SetLoadingState(true);
        instance->SetReadingState(true);
        FLoaded.push_back(instance);
        try {
            instance->SetName(Node.Name);
        } catch (const Exception& e) {
            PropError(Node.Name, "Name", Node.Line, e.Message());
        }
        // A named component is also stored in the root's field of that name when the root's class
        // has one; a field of another class is an error.
        if (!Node.Name.empty()) {
            if (const TClassInfo* rootInfo = ClassInfoOf(FRoot))
                if (const TFieldInfo* field = rootInfo->FindField(Node.Name))
                    if (!field->Set(FRoot, instance))
                        PropError(Node.Name, "", Node.Line, "Field " + Node.Name + " is not of class " + Node.ClassName);
        }
        // The parent is set before any property is read, so setters already see it.
        instance->SetParentComponent(Parent);
    }
    const std::string where = Node.Name.empty() ? Node.ClassName : Node.Name;
    ReadProps(instance, where, Node.Props);
    // Children are read depth-first, after their parent's own properties.
    for (const TFormObject& child : Node.Children) ReadObject(child, instance);
}

void TReader::ReadProps(TObject* Instance, const std::string& Where, const std::vector<TFormProp>& Props)
{
    for (const TFormProp& p : Props) ReadProp(Instance, Where, p);
}

void TReader::ReadProp(TObject* Instance, const std::string& Where, const TFormProp& Prop)
{
    // Walk "Font.Style" down to the object that owns the last name.
    TObject* target = Instance;
    // A dotted path is walked one name at a time: for "Font.Style", "Font" must be an object
    // property, the target becomes that object and "Style" is set on it.
    std::string path = Prop.Path;
    for (;;) {
        size_t dot = path.find('.');
        if (dot == std::string::npos) break;
        const std::string head = path.substr(0, dot);
        const TClassInfo* info = ClassInfoOf(target);
        const TPropInfo* pi = info != nullptr ? info->FindProp(head) : nullptr;
        if (pi == nullptr) PropError(Where, Prop.Path, Prop.Line, "Property " + head + " does not exist");
        // A strings property must be followed by exactly ".Strings", as in "Lines.Strings", and
        // takes the value as its list; the walk ends there.
        if (pi->Kind == TTypeKind::tkStrings) {
            if (!SameText(path.substr(dot + 1), "Strings")) PropError(Where, Prop.Path, Prop.Line, "Property " + path.substr(dot + 1) + " does not exist");
            TStrings* strings = pi->GetStrings(target);
            if (strings == nullptr) PropError(Where, Prop.Path, Prop.Line, "Property " + head + " has no object");
            ReadStrings(strings, Where + "." + Prop.Path, Prop.Value);
            return;
        }
        // An ignored property drops the whole path, whatever follows it.
        if (pi->Kind == TTypeKind::tkIgnored) return;
        if (pi->Kind != TTypeKind::tkClass) PropError(Where, Prop.Path, Prop.Line, "Property " + head + " is not an object");
        target = pi->GetObject(target);
        if (target == nullptr) PropError(Where, Prop.Path, Prop.Line, "Property " + head + " has no object");
        path = path.substr(dot + 1);
    }
    const TClassInfo* info = ClassInfoOf(target);
    const TPropInfo* pi = info != nullptr ? info->FindProp(path) : nullptr;
    // A name that is not a property may still be taken by the object's DefineProperties; only if
    // none takes it does it "not exist".
    if (pi == nullptr) {
        if (auto* persistent = dynamic_cast<TPersistent*>(target)) {
            try {
                if (ReadDefined(persistent, path, Prop.Value)) return;
            } catch (const EReadError&) {
                throw;
            } catch (const Exception& e) {
                PropError(Where, Prop.Path, Prop.Line, e.Message());
            }
        }
        PropError(Where, Prop.Path, Prop.Line, "Property " + path + " does not exist");
    }
    try {
        SetValue(target, Where, Prop.Path, pi, Prop.Value);
    } catch (const EReadError&) {
        throw;
    } catch (const Exception& e) {
        // A setter refused the value: report it where it stands in the description.
        PropError(Where, Prop.Path, Prop.Line, e.Message());
    }
}

// PropPtr is the TPropInfo found by ReadProp; it is kept untyped because fixups store it as well.
void TReader::SetValue(TObject* Instance, const std::string& Where, const std::string& PropName, const void* PropPtr, const TFormValue& v)
{
    const TPropInfo& p = *static_cast<const TPropInfo*>(PropPtr);
    auto bad = [&]() { PropError(Where, PropName, v.Line, "Invalid property value (" + KindText(v.Type) + ")"); };
    switch (p.Kind) {
    // An integer comes as a number or as an identifier IdentToInt knows, and must lie within the
    // property's MinValue and MaxValue.
    case TTypeKind::tkInteger: {
        std::int64_t value = 0;
        if (v.Type == vaInt) {
            value = v.Int;
        } else if (v.Type == vaIdent) {
            auto known = IdentToInt(v.Str);
            if (!known) PropError(Where, PropName, v.Line, "Invalid property value '" + v.Str + "'");
            value = *known;
        } else {
            bad();
        }
        if (value < p.MinValue || value > p.MaxValue) PropError(Where, PropName, v.Line, "Value " + IntToStr(value) + " out of range");
        p.SetOrd(Instance, value);
        return;
    }
    case TTypeKind::tkFloat:
        // An integer value is accepted for a float property and converted.
        if (v.Type == vaInt)
            p.SetFloat(Instance, static_cast<double>(v.Int));
        else if (v.Type == vaExtended)
            p.SetFloat(Instance, v.Float);
        else
            bad();
        return;
    case TTypeKind::tkString:
        if (v.Type != vaString) bad();
        p.SetStr(Instance, v.Str);
        return;
    case TTypeKind::tkEnumeration: {
        if (v.Type != vaIdent && v.Type != vaTrue && v.Type != vaFalse) bad();
        // The value's name is looked up in the property's enumeration; a negative result means the
        // name is unknown.
        int value = p.Enum->ValueOf(v.Str);
        if (value < 0) PropError(Where, PropName, v.Line, "Invalid property value '" + v.Str + "'");
        p.SetOrd(Instance, value);
        return;
    }
    case TTypeKind::tkSet: {
        if (v.Type != vaSet) bad();
        std::uint64_t bits = 0;
        // Each name's ordinal sets one bit of a 64-bit mask, so names with ordinals 0 and 2 give
        // 5; a repeated name sets its bit once, and ordinals of 64 or more cannot fit.
        for (const std::string& name : v.Set) {
            int value = p.Enum->ValueOf(name);
            if (value < 0 || value >= 64) PropError(Where, PropName, v.Line, "Invalid property value '" + name + "'");
            bits |= std::uint64_t(1) << value;
        }
        p.SetOrd(Instance, static_cast<std::int64_t>(bits));
        return;
    }
    case TTypeKind::tkStrings: {
        TStrings* strings = p.GetStrings(Instance);
        if (strings == nullptr) bad();
        ReadStrings(strings, Where + "." + PropName, v);
        return;
    }
    case TTypeKind::tkClass: {
        TPersistent* obj = p.GetObject(Instance);
        if (obj == nullptr) bad();
        // A collection value into a collection replaces its items; nil leaves the object as it is;
        // any other value must be taken by the object's "Data" definition.
        if (v.Type == vaCollection && dynamic_cast<TCollection*>(obj) != nullptr) {
            ReadCollection(obj, Where + "." + PropName, v);
            return;
        }
        if (v.Type == vaNil) return;
        // An owned object with a stored value of its own (a picture's data, say).
        if (!ReadDefined(obj, "Data", v)) bad();
        return;
    }
    case TTypeKind::tkComponent:
        // Nil clears the reference at once; a name is queued and set by ResolveFixups after the
        // whole tree is read.
        if (v.Type == vaNil) {
            if (!p.SetComponent(Instance, nullptr)) bad();
            return;
        }
        if (v.Type != vaIdent) bad();
        FFixups.push_back({Instance, PropPtr, v.Str, Where + "." + PropName, v.Line});
        return;
    case TTypeKind::tkIgnored:
        return;
    case TTypeKind::tkMethod: {
        if (v.Type == vaNil) return;
        if (v.Type != vaIdent) bad();
        // The handler is looked up by name among the root's class handlers and bound to the root.
        const TClassInfo* rootInfo = ClassInfoOf(FRoot);
        const THandlerInfo* handler = rootInfo != nullptr ? rootInfo->FindHandler(v.Str) : nullptr;
        if (handler == nullptr) PropError(Where, PropName, v.Line, "Method " + v.Str + " not found in " + FRoot->ClassName());
        if (!p.SetMethod(Instance, handler->Bind(FRoot)))
            PropError(Where, PropName, v.Line, "Method " + v.Str + " does not fit the event");
        return;
    }
    }
}

void TReader::ReadStrings(TStrings* Strings, const std::string& Where, const TFormValue& Value)
{
    if (Value.Type != vaList) PropError(Where, "", Value.Line, "A list of strings expected");
    // Replaces the list's whole content inside one update, and EndUpdate is passed as the step
    // that restores the list.
    Strings->BeginUpdate();
    RunThenRestore(
        [&] {
            Strings->Clear();
            for (const TFormValue& item : Value.List) {
                if (item.Type != vaString) PropError(Where, "", item.Line, "String expected but " + KindText(item.Type) + " found");
                Strings->Add(item.Str);
            }
        },
        [Strings] { Strings->EndUpdate(); });
}

void TReader::ReadCollection(TObject* Instance, const std::string& Where, const TFormValue& Value)
{
    // Callers pass only objects already checked to be collections.
    auto* collection = static_cast<TCollection*>(dynamic_cast<TPersistent*>(Instance));
    collection->BeginUpdate();
    RunThenRestore(
        [&] {
            collection->Clear();
            // Items are added and read one by one, each placed as "Where[i]" in messages, as
            // "Grid.Columns[0]".
            for (size_t i = 0; i < Value.Items.size(); ++i) {
                TCollectionItem* item = collection->Add();
                ReadProps(item, Where + "[" + IntToStr(static_cast<int64_t>(i)) + "]", Value.Items[i].Props);
            }
        },
        [collection] { collection->EndUpdate(); });
}

bool TReader::ReadDefined(TObject* Instance, const std::string& PropName, const TFormValue& Value)
{
    // Sets the name and value sought, then lets the object define its properties; the definition
    // whose name matches reads the value and sets FDefineFound.
    auto* persistent = dynamic_cast<TPersistent*>(Instance);
    if (persistent == nullptr) return false;
    // A DefineProperties may read another instance's defined properties: the outer read comes back.
    const TValueGuard name(FDefineName, PropName);
    const TValueGuard value(FDefineValue, &Value);
    const TValueGuard found(FDefineFound, false);
    persistent->DefineProperties(this);
    return FDefineFound;
}

void TReader::DefineProperty(const std::string& Name, std::function<void(TReader&)> ReadData, std::function<void(TWriter&)>, bool)
{
    // Only the first definition matching the name, ignoring case, reads; the writer and the last
    // flag are unused when reading.
    if (FDefineFound || FDefineValue == nullptr || !SameText(Name, FDefineName) || !ReadData) return;
    FDefineFound = true;
    // Moved aside, not copied: the outer read's cursor points into the values it holds.
    auto saveCursor = std::move(FCursor);
    auto saveSingle = std::move(FSingle);
    const TScopeExit back([&] {
        FCursor = std::move(saveCursor);
        FSingle = std::move(saveSingle);
    });
    // The value is copied into a one-item list, so the Read methods take it through the cursor
    // like any list item.
    FSingle = {*FDefineValue};
    FCursor = {{&FSingle, 0}};
    ReadData(*this);
}

void TReader::DefineBinaryProperty(const std::string& Name, std::function<void(TStream&)> ReadData, std::function<void(TStream&)>, bool)
{
    // Once the name matches, a value that is not binary is an error, not a reason to try other
    // definitions.
    if (FDefineFound || FDefineValue == nullptr || !SameText(Name, FDefineName) || !ReadData) return;
    FDefineFound = true;
    if (FDefineValue->Type != vaBinary)
        throw EReadError("Line " + IntToStr(FDefineValue->Line) + ": Binary data expected for " + Name + " but " + KindText(FDefineValue->Type) + " found");
    // The stored bytes are copied into a memory stream rewound to its start, which ReadData reads
    // from.
    TMemoryStream stream;
    if (!FDefineValue->Str.empty()) stream.WriteBuffer(FDefineValue->Str.data(), static_cast<int64_t>(FDefineValue->Str.size()));
    stream.SetPosition(0);
    ReadData(stream);
}

void TReader::ResolveFixups()
{
    for (const TFixup& f : FFixups) {
        // "Name" is a component of the root; "RootName.Name" names it through the root.
        std::string target = f.Target;
        TComponent* found = nullptr;
        // A target equal to the root's name is the root itself; for root "Form1", "Form1.Button1"
        // is looked up as "Button1" among its components.
        if (SameText(target, FRoot->Name())) {
            found = FRoot;
        } else {
            size_t dot = target.find('.');
            if (dot != std::string::npos && SameText(target.substr(0, dot), FRoot->Name())) target = target.substr(dot + 1);
            found = FRoot->FindComponent(target);
        }
        if (found == nullptr) throw EReadError("Line " + IntToStr(f.Line) + ": Error reading " + f.Where + ": Invalid property value '" + f.Target + "'");
        const auto& p = *static_cast<const TPropInfo*>(f.Prop);
        if (!p.SetComponent(f.Instance, found))
            throw EReadError("Line " + IntToStr(f.Line) + ": Error reading " + f.Where + ": " + f.Target + " is a " + found->ClassName() + ", of the wrong class");
    }
    // Cleared so no fixup is applied twice.
    FFixups.clear();
}

// Returns the value under the innermost cursor without taking it; throws outside a defined
// property read or at the end of the list.
const TFormValue& TReader::Current() const
{
    if (FCursor.empty()) throw EReadError("No value to read");
    const TCursor& c = FCursor.back();
    if (c.Index >= c.List->size()) throw EReadError("Line " + IntToStr(Line()) + ": Unexpected end of list");
    return (*c.List)[c.Index];
}

const TFormValue& TReader::Take()
{
    const TFormValue& v = Current();
    ++FCursor.back().Index;
    return v;
}

// Used for messages: past the end of a list it gives the last item's line, and with no cursor the
// defined value's line.
int TReader::Line() const
{
    if (FCursor.empty()) return FDefineValue != nullptr ? FDefineValue->Line : 0;
    const TCursor& c = FCursor.back();
    if (c.Index < c.List->size()) return (*c.List)[c.Index].Line;
    return c.List->empty() ? 0 : c.List->back().Line;
}

TValueType TReader::NextValue() const
{
    // vaNull means there is nothing left to read here.
    if (FCursor.empty()) return vaNull;
    const TCursor& c = FCursor.back();
    return c.Index < c.List->size() ? (*c.List)[c.Index].Type : vaNull;
}

std::int64_t TReader::ReadInt64()
{
    const TFormValue& v = Current();
    if (v.Type != vaInt) throw EReadError("Line " + IntToStr(v.Line) + ": Integer expected but " + KindText(v.Type) + " found");
    Take();
    return v.Int;
}

int TReader::ReadInteger()
{
    // The line is taken first, as ReadInt64 moves the cursor past the value.
    const int line = Line();
    std::int64_t v = ReadInt64();
    if (v < INT32_MIN || v > INT32_MAX) throw EReadError("Line " + IntToStr(line) + ": Value " + IntToStr(v) + " out of range");
    return static_cast<int>(v);
}

static double ReadFloatOf(const TFormValue& v)
{
    if (v.Type == vaInt) return static_cast<double>(v.Int);
    if (v.Type == vaExtended) return v.Float;
    throw EReadError("Line " + IntToStr(v.Line) + ": Float expected but " + KindText(v.Type) + " found");
}

double TReader::ReadFloat()
{
    double d = ReadFloatOf(Current());
    Take();
    return d;
}

std::string TReader::ReadString()
{
    const TFormValue& v = Current();
    if (v.Type != vaString) throw EReadError("Line " + IntToStr(v.Line) + ": String expected but " + KindText(v.Type) + " found");
    Take();
    return v.Str;
}

void TReader::ReadListBegin()
{
    const TFormValue& v = Current();
    if (v.Type != vaList) throw EReadError("Line " + IntToStr(v.Line) + ": List expected but " + KindText(v.Type) + " found");
    Take();
    // Opens the list: later reads walk its items until ReadListEnd closes it.
    FCursor.push_back({&v.List, 0});
}

bool TReader::EndOfList() const
{
    // The outermost cursor is the defined value itself, so with fewer than two no list is open and
    // this reports its end.
    if (FCursor.size() < 2) return true;
    const TCursor& c = FCursor.back();
    return c.Index >= c.List->size();
}

void TReader::ReadListEnd()
{
    // A list can be closed only at its end; items left unread are an error.
    if (FCursor.size() < 2) throw EReadError("Line " + IntToStr(Line()) + ": No list to end");
    if (!EndOfList()) throw EReadError("Line " + IntToStr(Line()) + ": End of list expected");
    FCursor.pop_back();
}

const std::vector<TFormItem>& TReader::ReadCollectionItems()
{
    const TFormValue& v = Current();
    if (v.Type != vaCollection) throw EReadError("Line " + IntToStr(v.Line) + ": Collection expected but " + KindText(v.Type) + " found");
    Take();
    return v.Items;
}

// Reads properties from index First on, so a caller that has read the first ones itself can pass
// the rest here.
void TReader::ReadProperties(TObject* Instance, const std::string& Where, const std::vector<TFormProp>& Props, std::size_t First)
{
    for (std::size_t i = First; i < Props.size(); ++i) ReadProp(Instance, Where, Props[i]);
}

void ReadComponentFromText(TComponent* Root, const std::string& Text)
{
    // Parses the whole text first, so a syntax error is raised before any component is touched.
    TFormObject tree = ParseFormText(Text);
    TReader reader(Root);
    reader.ReadRootComponent(tree);
}

bool InitInheritedComponent(TComponent* Instance, const std::string& ResourceName)
{
    // False when no resource has that name; parse and read errors propagate.
    const std::string* text = FindFormResource(ResourceName);
    if (text == nullptr) return false;
    ReadComponentFromText(Instance, *text);
    return true;
}
