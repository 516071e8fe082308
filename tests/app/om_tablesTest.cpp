#include "app/om_tables.h"

#include <gtest/gtest.h>

#include "platform/rtl/TStringList.h"
#include "skin/grids/TskSkinStringGrid.h"

namespace {

TEST(TablesOfAForm, GridsTheOwnerAlreadyHasAreAdopted)
{
    TComponent owner(nullptr);
    auto* existing = new TskSkinStringGrid(&owner);
    existing->SetName("convertgrid");
    TOmTables tables(&owner);
    EXPECT_EQ(tables.convertgrid, existing);
    // The missing ones are made as components of the owner, under their tables' names.
    EXPECT_EQ(owner.FindComponent("StringGrid1"), tables.StringGrid1);
}

} // namespace
