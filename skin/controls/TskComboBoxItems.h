#pragma once
// The items of a skinned combo box: one object for the combo box's whole life, whether its drop-down
// list has been made or not. A long list of rows, each with its combo boxes, would otherwise hold a
// whole skinned list box per combo box that is never opened. Until the list is made the items and the
// chosen index are kept here, and the index follows the list's own rules: it stays with its item when
// one is inserted or deleted before it, goes with a deleted item, and a cleared list has none. Once the
// list is made its items take the ones kept here, and every call is passed on to them.
#include <functional>
#include <string>

#include "platform/rtl/TStringList.h"

class TskComboBoxItems : public TStrings {
public:
    // ListItems gives the list's items once the list is made, nullptr before.
    explicit TskComboBoxItems(std::function<TStrings*()> ListItems) : FListItems(std::move(ListItems)) {}

    // The items and the index kept while there is no list.
    const TStrings& Held() const { return FHeld; }
    int HeldIndex() const { return FHeldIndex; }
    // Out of range is no item (-1), as the list takes it.
    void SetHeldIndex(int Value) { FHeldIndex = Value < -1 || Value >= FHeld.Count() ? -1 : Value; }
    // Empties what was kept, once the list has taken it.
    void ForgetHeld();

    std::string Get(int Index) const override;
    int GetCount() const override;
    void Put(int Index, const std::string& S) override;
    void* GetObject(int Index) const override;
    void PutObject(int Index, void* Object) override;
    void Insert(int Index, const std::string& S) override;
    void InsertObject(int Index, const std::string& S, void* Object) override;
    void Delete(int Index) override;
    void Clear() override;
    int Add(const std::string& S) override;
    int AddObject(const std::string& S, void* Object) override;
    int IndexOf(const std::string& S) const override;
    void SetUpdateState(bool Updating) override;

private:
    TStrings* List() const { return FListItems(); }

    std::function<TStrings*()> FListItems;
    TStringList FHeld;
    int FHeldIndex = -1;
};
