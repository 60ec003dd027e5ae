// Lines read in pieces of a bounded buffer, whatever their length and bytes,
// both by blocks (files) and a line at a time (the standard input).
#include "line_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Lines {
    std::vector<std::string> lines;
    std::size_t longestPiece = 0;
    bool piecesConsistent = true; // every line starts, goes on and ends in order
};

Lines ReadAll(const std::string& content, LineReader::Mode mode)
{
    std::FILE* file = std::tmpfile();
    std::fwrite(content.data(), 1, content.size(), file);
    std::rewind(file);
    LineReader reader(file, mode);
    Lines result;
    LineReader::Piece piece;
    bool inLine = false;
    while (reader.Next(piece)) {
        if (piece.startsLine == inLine)
            result.piecesConsistent = false;
        if (piece.startsLine)
            result.lines.emplace_back();
        if (!result.lines.empty())
            result.lines.back().append(piece.bytes);
        result.longestPiece = std::max(result.longestPiece, piece.bytes.size());
        inLine = !piece.endsLine;
    }
    if (inLine || reader.failed())
        result.piecesConsistent = false;
    std::fclose(file);
    return result;
}

} // namespace

TEST(LineReader, SplitsAtLineFeedsInBothModes)
{
    const std::string longLine(3 * LineReader::kBufferSize + 17, 'x');
    const std::string nearlyFull(LineReader::kBufferSize - 2, 'y');
    const std::string full(LineReader::kBufferSize - 1, 'z');
    using List = std::vector<std::string>;
    struct Row {
        const char* name;
        std::string content;
        List lines;
    };
    const Row rows[] = {
        {"empty", "", {}},
        {"one line", "1 2 3\n", {"1 2 3"}},
        {"no final line feed", "1 2 3\n4 5 6", {"1 2 3", "4 5 6"}},
        {"empty lines", "\n\n", {"", ""}},
        {"carriage returns stay", "1\r\n2\r\n", {"1\r", "2\r"}},
        {"byte-order mark", "\xEF\xBB\xBF" "1 2\n3\n", {"1 2", "3"}},
        {"byte-order mark only", "\xEF\xBB\xBF", {}},
        {"mark not at the start", "1\n\xEF\xBB\xBF" "2\n", {"1", "\xEF\xBB\xBF" "2"}},
        {"NUL bytes", std::string("1\0 2\n\0\n", 7), {std::string("1\0 2", 4), std::string(1, '\0')}},
        {"NUL at the end", std::string("1\n\0", 3), {"1", std::string(1, '\0')}},
        {"longer than the buffer", "a\n" + longLine + "\nb", {"a", longLine, "b"}},
        {"buffer nearly full", nearlyFull + "\n" + nearlyFull, {nearlyFull, nearlyFull}},
        {"buffer full", full + "\n" + full + "x", {full, full + "x"}},
    };
    for (const auto mode : {LineReader::Mode::kBlocks, LineReader::Mode::kLineAtATime}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(::testing::Message() << row.name << (mode == LineReader::Mode::kBlocks ? ", blocks" : ", lines"));
            const Lines result = ReadAll(row.content, mode);
            EXPECT_TRUE(result.piecesConsistent);
            EXPECT_LE(result.longestPiece, LineReader::kBufferSize);
            ASSERT_EQ(result.lines.size(), row.lines.size());
            for (std::size_t i = 0; i < row.lines.size(); ++i)
                EXPECT_TRUE(result.lines[i] == row.lines[i]) << "line " << i + 1;
        }
    }
}
