// What the converter works on apart from its window: its tables and its one runner belong to the
// owner, and what its runs say reaches the status line once someone listens.
#include "app/om_session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/om_runcontrol.h"
#include "process/TOxCreateProcess.h"
#include "skin/grids/TskSkinStringGrid.h"

TEST(Session, TablesAndRunnerAreComponentsOfTheOwner)
{
    TComponent owner(nullptr);
    TOmSession session(&owner);
    EXPECT_EQ(owner.FindComponent("StringGrid1"), session.Tables.StringGrid1);
    EXPECT_EQ(owner.FindComponent("OxCreateProcess1"), &session.Runner());
}

TEST(Session, ARunThatCannotStartIsSaidOnTheStatusLine_NothingWhenNobodyListens)
{
    TComponent owner(nullptr);
    TOmSession session(&owner);
    EXPECT_FALSE(session.RunControl().RunTool("no-such-tool-of-ours", TToolKind::Encode));
    std::vector<std::string> said;
    session.OnStatus = [&said](const std::string& Text) { said.push_back(Text); };
    EXPECT_FALSE(session.RunControl().RunTool("no-such-tool-of-ours", TToolKind::Encode));
    EXPECT_EQ(said, std::vector<std::string>{"could not start no-such-tool-of-ours"});
}
