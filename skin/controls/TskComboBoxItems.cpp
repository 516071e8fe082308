/*
 * Each call first asks the ListItems callback whether the drop-down list exists. If it does, the
 * call goes to the list's items. If not, it acts on FHeld. Only InsertObject, Delete and Clear
 * move FHeldIndex, so the chosen index keeps pointing at the same held item.
 */
#include "skin/controls/TskComboBoxItems.h"

void TskComboBoxItems::ForgetHeld()
{
    FHeld.Clear();
    FHeldIndex = -1;
}

std::string TskComboBoxItems::Get(int Index) const
{
    if (TStrings* list = List()) return list->Get(Index);
    return FHeld.Get(Index);
}

int TskComboBoxItems::GetCount() const
{
    if (TStrings* list = List()) return list->GetCount();
    return FHeld.GetCount();
}

void TskComboBoxItems::Put(int Index, const std::string& S)
{
    if (TStrings* list = List()) return list->Put(Index, S);
    // The kept items are never sorted (sorting makes the list), so a changed item stays in its place.
    FHeld.Put(Index, S);
}

void* TskComboBoxItems::GetObject(int Index) const
{
    if (TStrings* list = List()) return list->GetObject(Index);
    return FHeld.GetObject(Index);
}

void TskComboBoxItems::PutObject(int Index, void* Object)
{
    if (TStrings* list = List()) return list->PutObject(Index, Object);
    FHeld.PutObject(Index, Object);
}

void TskComboBoxItems::Insert(int Index, const std::string& S) { InsertObject(Index, S, nullptr); }

void TskComboBoxItems::InsertObject(int Index, const std::string& S, void* Object)
{
    if (TStrings* list = List()) return list->InsertObject(Index, S, Object);
    FHeld.InsertObject(Index, S, Object);
    // Inserting at or before the chosen item pushes it down: with index 2, inserting at 1 or at 2
    // gives 3, while inserting at 3 leaves 2.
    if (FHeldIndex >= Index) ++FHeldIndex;
}

void TskComboBoxItems::Delete(int Index)
{
    if (TStrings* list = List()) return list->Delete(Index);
    FHeld.Delete(Index);
    // With index 2, deleting item 2 leaves no choice (-1), and deleting item 0 gives 1.
    if (FHeldIndex == Index)
        FHeldIndex = -1;
    else if (FHeldIndex > Index)
        --FHeldIndex;
}

void TskComboBoxItems::Clear()
{
    if (TStrings* list = List()) return list->Clear();
    // Clearing the held items also drops the chosen index to -1.
    ForgetHeld();
}

int TskComboBoxItems::Add(const std::string& S) { return AddObject(S, nullptr); }

int TskComboBoxItems::AddObject(const std::string& S, void* Object)
{
    if (TStrings* list = List()) return list->AddObject(S, Object);
    // Appending moves no existing item, so the chosen index stays as it is.
    return FHeld.AddObject(S, Object);
}

int TskComboBoxItems::IndexOf(const std::string& S) const
{
    if (TStrings* list = List()) return list->IndexOf(S);
    return FHeld.IndexOf(S);
}

void TskComboBoxItems::SetUpdateState(bool Updating)
{
    // The list redraws and recounts its bars once at the end of an update, as it does for its own.
    if (TStrings* list = List()) list->SetUpdateState(Updating);
}
