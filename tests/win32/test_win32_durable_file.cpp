// The book store's durable writes on Windows (FlushFileBuffers, MoveFileEx with write-through),
// against the real file API as Wine provides it.

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "storage/durable_file.h"
#include "win32_check.h"

using halora::DurableFile;
using halora::isDiskFull;
using halora::replaceDurably;
using halora::win32test::check;
namespace fs = std::filesystem;

namespace {

// Reads the whole file as bytes; a file that cannot be opened reads as an empty string, so the
// later checks simply fail instead of throwing.
std::string contentOf(const fs::path &path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// DurableFile's calls report an error object that is false on success. The chain stops at the
// first failure, so a failed open skips write and commit, and the result is true only when all
// three succeed.
bool writeDurably(const fs::path &path, const std::string &content) {
    DurableFile file(path);
    return !file.open() && !file.write(content.data(), content.size()) && !file.commit();
}

void writesAndReplaces(const fs::path &folder) {
    // A name with a non-ASCII letter, so writing and renaming are checked with a path that plain
    // ASCII cannot spell.
    const fs::path part = folder / L"b\u00fcku.hlb.part";
    const fs::path book = folder / L"b\u00fcku.hlb";

    check(writeDurably(part, "first copy"), "a file is written and flushed");
    // replaceDurably returns an empty error_code on success, so the negation means the rename
    // worked.
    check(!replaceDurably(part, book), "the part file takes the book's name");
    check(contentOf(book) == "first copy" && !fs::exists(part), "the book holds what was written");

    // A part file left longer by an earlier attempt is emptied first.
    check(writeDurably(part, std::string(5000, 'x')), "a long part file");
    check(writeDurably(part, "second"), "the part file is written again");
    // "second" is 6 bytes; if opening kept the old content, the file would read "second" followed
    // by 4994 x's.
    check(contentOf(part) == "second", "opening empties an existing file");
    check(!replaceDurably(part, book), "an existing book is replaced");
    check(contentOf(book) == "second" && !fs::exists(part), "the book holds the new copy");
}

void failuresAreReported(const fs::path &folder) {
    const fs::path part = folder / "taken.hlb.part";
    const fs::path taken = folder / "taken.hlb";
    // The folder under the book's name gets a subfolder, so it is not empty and the rename cannot
    // replace it.
    fs::create_directories(taken / "inside");
    check(writeDurably(part, "book"), "a part file for a name taken by a folder");
    const std::error_code refused = replaceDurably(part, taken);
    // The rename must report an error, and that error must not be classed as a full disk.
    check(bool(refused) && !isDiskFull(refused), "a folder in the way refuses the rename");
    check(fs::exists(part) && fs::is_directory(taken / "inside"), "both stay as they were");

    // The parent folder does not exist, so open fails, and write and commit on the unopened file
    // must report errors as well.
    DurableFile missing(folder / "no such folder" / "b.hlb.part");
    check(bool(missing.open()), "a file in a missing folder cannot be opened");
    check(bool(missing.write("x", 1)) && bool(missing.commit()), "nor written or committed");

    // Wine's drive Z: is the host's root, whose /dev/full fails every write as a full disk does.
    DurableFile full(L"Z:\\dev\\full");
    const std::string block(65536, 'x');
    // Opening the device succeeds; only the write fails.
    check(!full.open(), "the disk-full device opens");
    check(isDiskFull(full.write(block.data(), block.size())), "a full disk is told apart");
}

}  // namespace

int main() {
    // The folder is named after the process id, so two runs at once do not share it; remove_all
    // clears anything a crashed run with the same id left behind.
    const fs::path folder =
        fs::temp_directory_path() / ("halora-durable-" + std::to_string(GetCurrentProcessId()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    writesAndReplaces(folder);
    failuresAreReported(folder);
    fs::remove_all(folder);
    // report's value is the exit code: 0 only when at least one check passed and none failed.
    return halora::win32test::report();
}
