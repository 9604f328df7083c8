// The table file reader: decoding, and the two ways a result comes back.
#include "game/data/CSVReader.h"

#include "TableFiles.h"
#include "engine/scene/Log.h"
#include "game/data/TableTextDecoder.h"

#include <gtest/gtest.h>

using game::CSVReader;
using game::TableFileEncoding;
using game::TableTextDecoder;

// Table bytes are checked first as plain text decoding, then through the reader, which hands its
// table to a callback. On the desktop path the callback runs inside ReadNew; on the phone path it
// runs in a later scene tick. A null table means that the file could not be read, while an empty
// file gives a table without rows.
TEST(TableTextDecoding, ByteOrderMarksAndEucKr) {
    struct Case { std::string bytes; TableFileEncoding enc; std::string text; };
    // Literals are split before "A" because a hex escape would otherwise take the letter as
    // another digit. Cases with zero bytes give their length, since a plain C string would end at
    // the first zero. FF FE starts both the UTF-16LE and the UTF-32LE mark, so the longer one has
    // to be recognised first.
    const Case cases[] = {
        {"\xEF\xBB\xBFName\n\xED\x95\x9C", TableFileEncoding::Utf8, "Name\n\xED\x95\x9C"},  // mark dropped
        {"Name\n\xC7\xD1\xB1\xB9", TableFileEncoding::EucKr, "Name\n\xED\x95\x9C\xEA\xB5\xAD"},  // EUC-KR "Korea"
        {"plain", TableFileEncoding::EucKr, "plain"},
        // Other marks are not honoured: the bytes go through the EUC-KR decoder.
        {"\xFF\xFE" "A", TableFileEncoding::Utf16LE, "\xEF\xBF\xBD\xEF\xBF\xBD" "A"},
        {"\xFE\xFF", TableFileEncoding::Utf16BE, "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {std::string("\xFF\xFE\x00\x00", 4), TableFileEncoding::Utf32LE, std::string("\xEF\xBF\xBD\xEF\xBF\xBD\x00\x00", 8)},
        {"+/v8", TableFileEncoding::Utf7, "+/v8"},
        // Broken bytes become replacement characters, never invalid UTF-8.
        {"\xEF\xBB\xBF" "a\xC3", TableFileEncoding::Utf8, "a\xEF\xBF\xBD"},
        {"a\xC7", TableFileEncoding::EucKr, "a\xEF\xBF\xBD"},
        {"", TableFileEncoding::EucKr, ""},
    };
    for (const Case& c : cases) {
        // The encoding is named even where Decode does not use it: the UTF-16 and UTF-32 marks are
        // detected, yet each of their non-ASCII bytes becomes a replacement character.
        EXPECT_EQ(TableTextDecoder::GetFileEncoding(c.bytes), c.enc) << testing::PrintToString(c.bytes);
        EXPECT_EQ(TableTextDecoder::Decode(c.bytes), c.text) << testing::PrintToString(c.bytes);
    }
}

using ReaderTest = tablefiles::TableFilesTest;

TEST_F(ReaderTest, DesktopResultArrivesBeforeReadNewReturns) {
    Write("Table/Table_A", "\xEF\xBB\xBFId,Name\n1,\xED\x95\x9C\n2,b\n");
    CSVReader* reader = CSVReader::instance();
    ASSERT_NE(reader, nullptr);
    reader->readPath = CSVReader::ReadPath::Desktop;
    std::shared_ptr<const game::Table> got;
    int calls = 0;
    reader->ReadNew("Table/Table_A", [&](std::shared_ptr<const game::Table> t) { got = t, ++calls; });
    // No scene tick has run, so the one call can only have come from inside ReadNew. The file's
    // last line break adds no third row.
    ASSERT_EQ(calls, 1);
    ASSERT_TRUE(got);
    ASSERT_EQ(got->rows.size(), 2u);
    EXPECT_EQ(game::CellText(*got->rows[0].Find("Name")), "\xED\x95\x9C");
    EXPECT_TRUE(got->rows[0].Has("Id"));  // the mark is not part of the first column's name
}

TEST_F(ReaderTest, DesktopMissingFileLogsAndGivesNull) {
    CSVReader* reader = CSVReader::instance();
    reader->readPath = CSVReader::ReadPath::Desktop;
    engine::LogCapture log;
    int calls = 0;
    // Starts false, so a callback that never ran cannot pass for a null result.
    bool null = false;
    reader->ReadNew("Table/Table_None", [&](std::shared_ptr<const game::Table> t) { ++calls, null = !t; });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(null);
    EXPECT_TRUE(log.Contains("no file Table/Table_None"));
    EXPECT_FALSE(log.Contains("StreamingAssets"));  // the relative name, not the full path
}

TEST_F(ReaderTest, EmptyFileIsAnEmptyTableNotNull) {
    Write("Table/Table_Empty", "");
    CSVReader* reader = CSVReader::instance();
    reader->readPath = CSVReader::ReadPath::Desktop;
    std::shared_ptr<const game::Table> got;
    // Kept apart from got, because a null table and a missing callback would both leave got empty.
    bool called = false;
    reader->ReadNew("Table/Table_Empty", [&](std::shared_ptr<const game::Table> t) { got = t, called = true; });
    ASSERT_TRUE(called);
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->rows.empty());
}

TEST_F(ReaderTest, PhoneResultsArriveInLaterFramesInCompletionOrder) {
    Write("Table/Table_Slow", "A\n1\n");
    Write("Table/Table_Fast", "A\n2\n");
    CSVReader* reader = CSVReader::instance();
    reader->readPath = CSVReader::ReadPath::Phone;
    // The slow file takes three frames, and the others, the missing one included, take one. Fast
    // and gone therefore finish together and keep the order of their requests.
    reader->requestFrames = [](const std::string& f) { return f == "Table/Table_Slow" ? 3 : 1; };
    engine::LogCapture log;
    std::vector<std::string> order;
    bool missingNull = false;
    // The inner callback runs after note has returned, so it copies name; order lives in the test
    // body and can be held by reference.
    auto note = [&](std::string name) {
        return [&order, name](std::shared_ptr<const game::Table> t) { order.push_back(name + (t ? "" : ":null")); };
    };
    reader->ReadNew("Table/Table_Slow", note("slow"));
    reader->ReadNew("Table/Table_Fast", note("fast"));
    reader->ReadNew("Table/Table_Gone", [&](std::shared_ptr<const game::Table> t) {
        missingNull = !t;
        order.push_back("gone");
    });
    EXPECT_TRUE(order.empty());  // nothing inside ReadNew
    // Five ticks are more than the three frames of the slowest request, so all callbacks have run
    // before the locals they refer to go away.
    for (int i = 0; i < 5; ++i) scene_.Tick(1.0f / 60);
    EXPECT_EQ(order, (std::vector<std::string>{"fast", "gone", "slow"}));
    EXPECT_TRUE(missingNull);
    EXPECT_FALSE(log.Contains("no file"));  // a failed request is not logged
}
