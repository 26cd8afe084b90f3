// The IP block page: ranges added, listed, checked and deleted in a world's account-log
// database, and the translation of an address with a prefix into a range.
#include "accounts/accounteditor/cidrrange.h"
#include "tests/accounts/accounteditorfixture.h"

namespace {

using Block = CFormAccountEditorIPBlock;

// A bare address is a one-address range. The prefix keeps its top bits, so /26 of .77 (01001101)
// gives .64 to .64+63 = .127.
TEST(CidrRange, TranslatesOrRefuses) {
    struct Case {
        const char* text;
        const char* start;  // null: refused
        const char* end;
    };
    // "10.1" fills the missing parts with zero, and a fifth part is ignored. An empty, non-numeric
    // or over-32 prefix, an octet over 255, or a letter in an octet is refused.
    const Case cases[] = {
        {"1.2.3.4", "001.002.003.004", "001.002.003.004"},
        {"1.2.3.4/", nullptr, nullptr},
        {"1.2.3.4/0", "000.000.000.000", "255.255.255.255"},
        {"10.1.2.3/8", "010.000.000.000", "010.255.255.255"},
        {"192.168.1.77/24", "192.168.001.000", "192.168.001.255"},
        {"192.168.1.77/26", "192.168.001.064", "192.168.001.127"},
        {"1.2.3.4/32", "001.002.003.004", "001.002.003.004"},
        {"1.2.3.4/33", nullptr, nullptr},
        {"1.2.3.4/x", nullptr, nullptr},
        {"300.1.1.1", nullptr, nullptr},
        {"1.a.1.1", nullptr, nullptr},
        {"10.1", "010.001.000.000", "010.001.000.000"},
        {"1.2.3.4.5", "001.002.003.004", "001.002.003.004"},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto range = CidrRange::Parse(c.text, error);
        // A refusal must also leave a non-empty error text.
        ASSERT_EQ(range.has_value(), c.start != nullptr) << c.text;
        if (!range) {
            EXPECT_FALSE(error.empty()) << c.text;
            continue;
        }
        // `PaddedAddress` writes each octet as three digits, the form the database stores.
        EXPECT_EQ(PaddedAddress(range->start), c.start) << c.text;
        EXPECT_EQ(PaddedAddress(range->end), c.end) << c.text;
    }
}

class AccountIPBlockPage : public AccountEditorFixture {
protected:
    // Every test here works on the IP block page, so it is made the active page before the test
    // body runs.
    void SetUp() override {
        AccountEditorFixture::SetUp();
        block = &form->Sheet().ipBlock;
        form->Sheet().SetActivePage(*block);
    }
    ui::ReportList& List() const { return block->List(Block::IDC_LIST); }
    void Click(int id) { block->Item(id).Click(); }
    void Translate(const std::string& text) {
        block->SetItemText(Block::IDC_CIDR, text);
        Click(Block::IDC_TRANSLATE);
    }
    // Returns a world's ranges as "start~end description" lines, sorted by start and then end.
    std::vector<std::string> Ranges(AccountDatabaseCopy& db) {
        return db.Column(
            "SELECT CONCAT(sStartIP, '~', sEndIP, ' ', sDescription) FROM tIPBlock ORDER BY "
            "sStartIP, sEndIP");
    }
    // Selects the listed rows of these starts and ends.
    void Select(std::initializer_list<std::string> ranges) {
        // Clearing first means only the named ranges end up selected. A row matches when its
        // columns 1 and 2, joined by "~", equal one of the strings.
        List().ClearSelection();
        for (int row = 0; row < List().GetItemCount(); ++row)
            for (const std::string& range : ranges)
                if (List().GetItemText(row, 1) + "~" + List().GetItemText(row, 2) == range)
                    List().SetItemSelected(row, true);
    }

    // Set in `SetUp` to the sheet's IP block page, which lives as long as the form does.
    CFormAccountEditorIPBlock* block = nullptr;
};

TEST_F(AccountIPBlockPage, AddCheckAndDeleteARange) {
    Translate("172.16.5.9/16");
    // The translate fills the start and end edits with unpadded addresses.
    EXPECT_EQ(block->GetItemText(Block::IDC_START_IP), "172.16.0.0");
    EXPECT_EQ(block->GetItemText(Block::IDC_END_IP), "172.16.255.255");
    block->SetItemText(Block::IDC_DESCRIPTION, "a description longer than its room");
    Click(Block::IDC_ADD);
    // The description is cut to 28 bytes: "a description longer than it" is exactly 28 characters.
    // The message ends with a space after it.
    EXPECT_EQ(LastLine(),
              "SUCCESSED - Add Block IP. '172.016.000.000'~'172.016.255.255' Desc=a description "
              "longer than it ");
    Click(Block::IDC_ADD);
    EXPECT_EQ(LastLine(), "Failed - Add Block IP.") << "the range exists";

    // The four seeded ranges plus the one added make five.
    Click(Block::IDC_GET_LIST);
    EXPECT_EQ(LastLine(), "5 IP Block list(s) taked from DB.");
    block->SetItemText(Block::IDC_CHECK_IP, "172.16.200.1");
    Click(Block::IDC_CHECK);
    // Check finds the containing range and selects its row, which is the row the later Delete
    // removes.
    EXPECT_EQ(LastLine(), "IP '172.016.200.001' is BLOCKED");
    const auto selected = List().GetSelectedRows();
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(List().GetItemText(selected[0], 1), "172.016.000.000");
    block->SetItemText(Block::IDC_CHECK_IP, "8.8.8.8");
    Click(Block::IDC_CHECK);
    EXPECT_EQ(LastLine(), "IP '008.008.008.008' is NOT BLOCKED");

    // Delete acts on the row the check selected, then reads the list again, leaving four rows.
    Click(Block::IDC_DELETE);
    EXPECT_TRUE(Shows("SUCCESSED - Delete Block IP = 172.016.000.000"));
    EXPECT_TRUE(Shows("1 IPs Deleted."));
    EXPECT_EQ(List().GetItemCount(), 4) << "listed again";
}

// Hangul takes two bytes a character in the game's code page, so the cut comes at 14
// characters, or at 13 after one ASCII letter, where a 14th would straddle the 28th byte.
TEST_F(AccountIPBlockPage, ADescriptionIsStoredCutTo28BytesOfTheGamesCodePage) {
    struct Case {
        const char* cidr;
        std::string start, end;
        std::string typed;
        std::string stored;
    };
    // Case one cuts 16 Hangul to 14 (28 bytes). Case two is 1 + 2 × 13 = 27 bytes, where a 14th
    // Hangul would need 29.
    const Case cases[] = {
        {"172.17.0.0/16", "172.017.000.000", "172.017.255.255", "가나다라마바사아자차카타파하거너",
         "가나다라마바사아자차카타파하"},
        {"172.18.0.0/16", "172.018.000.000", "172.018.255.255", "a가나다라마바사아자차카타파하",
         "a가나다라마바사아자차카타파"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Translate(c.cidr);
        block->SetItemText(Block::IDC_DESCRIPTION, c.typed);
        Click(Block::IDC_ADD);
        EXPECT_EQ(LastLine(), "SUCCESSED - Add Block IP. '" + c.start + "'~'" + c.end +
                                  "' Desc=" + c.stored + " ");
        // The stored description matches the cut text in the message, not the typed one.
        EXPECT_EQ(
            firstLog.Text("SELECT sDescription FROM tIPBlock WHERE sStartIP = '" + c.start + "'"),
            c.stored);
    }
}

TEST_F(AccountIPBlockPage, TranslateRefusesWhatIsNoRange) {
    Translate("10.0.0.1/8");
    for (const char* text : {"1.2.3.4/", "1.2.3.4/33", "300.1.1.1"}) {
        Translate(text);
        // Only the line's beginning is checked, since the error text after it comes from the
        // parse.
        EXPECT_EQ(LastLine().rfind(std::string("FAILED - Translate '") + text + "'", 0), 0u)
            << LastLine();
        EXPECT_EQ(block->GetItemText(Block::IDC_START_IP), "10.0.0.0") << "left as it was";
    }
}

TEST_F(AccountIPBlockPage, DeletingRangesActsOnTheListsWorld) {
    // The list is read from the first world. Choosing the second world afterwards does not change
    // where Delete acts.
    Click(Block::IDC_GET_LIST);
    ChooseWorld(kSecondWorld);
    // Both selected ranges start at 192.168.001.000.
    Select({"192.168.001.000~192.168.001.127", "192.168.001.000~192.168.001.255"});
    Click(Block::IDC_DELETE);
    // Only the two ranges not selected remain in the first world's log database.
    EXPECT_EQ(Ranges(firstLog), (std::vector<std::string>{"10.1.0.0~10.1.255.255 abuse 2010-02",
                                                          "203.000.113.000~203.000.113.255 "
                                                          "test net"}));
    EXPECT_EQ(Ranges(secondLog).size(), 4u) << "the world chosen after the list is not touched";
    // One call a selected row: the first call took both ranges of the start, so the second
    // finds none.
    const auto shown = Lines();
    ASSERT_GE(shown.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(shown.end() - 4, shown.end()),
              (std::vector<std::string>{"SUCCESSED - Delete Block IP = 192.168.001.000",
                                        "Failed - Delete Block IP = 192.168.001.000",
                                        "1 IPs Deleted.", "2 IP Block list(s) taked from DB."}));

    // Delete with nothing selected must add exactly one line and must not read the list again.
    const auto lines = Lines().size();
    List().ClearSelection();
    Click(Block::IDC_DELETE);
    EXPECT_EQ(Lines().size(), lines + 1);
    EXPECT_EQ(LastLine(), "0 IPs Deleted.");
}

}  // namespace
