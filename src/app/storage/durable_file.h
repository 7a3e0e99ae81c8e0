#pragma once

// Plain C++ without Qt: the Windows branch is built and tested on its own under Wine.

#include <cstddef>
#include <filesystem>
#include <system_error>

namespace halora {

// Whether a failure means that the disk (or the user's share of it) has no room left.
bool isDiskFull(const std::error_code &error);

// A file written to be kept: created (or emptied) for writing, and flushed to the disk before it
// is closed, so that a power cut after it has been put in place cannot leave it cut short.
class DurableFile {
public:
    explicit DurableFile(std::filesystem::path path);
    // Closes a file that was not committed, without flushing it.
    ~DurableFile();
    DurableFile(const DurableFile &) = delete;
    DurableFile &operator=(const DurableFile &) = delete;

    std::error_code open();
    // Writes all of `data` or fails.
    std::error_code write(const char *data, std::size_t size);
    // Flushes the data to the disk and closes the file.
    std::error_code commit();
    // Closes the file without flushing it; errors are of no interest then.
    void close();

    const std::filesystem::path &path() const { return m_path; }

private:
    std::filesystem::path m_path;
#ifdef _WIN32
    void *m_handle;  // a HANDLE; INVALID_HANDLE_VALUE while closed
#else
    int m_descriptor = -1;
#endif
};

// Puts `from` in the place of `to`, replacing a file there, and waits until the new name is on
// the disk.
std::error_code replaceDurably(const std::filesystem::path &from, const std::filesystem::path &to);

}  // namespace halora
