/*
 * Writes a file so that its bytes are on the disk before it takes the place of another, with one
 * implementation over Win32 handles and one over POSIX descriptors. A caller opens the file, which
 * creates or empties it, writes all its bytes, commits to flush and close it, and then calls
 * replaceDurably to rename it over the target. Closing or destroying it without a commit drops the
 * handle unflushed. Every failure comes back as a std::error_code, and isDiskFull tells a full
 * disk or an exhausted quota apart from the rest.
 */
#include "storage/durable_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <utility>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace halora {

namespace {

#ifdef _WIN32
// Kept in the system category so that isDiskFull can compare the raw Windows codes.
std::error_code lastError() {
    return {static_cast<int>(GetLastError()), std::system_category()};
}
#else
// Must be called right after the failing call, before anything else can overwrite errno.
std::error_code lastError() {
    return {errno, std::generic_category()};
}
#endif

}  // namespace

bool isDiskFull(const std::error_code &error) {
#ifdef _WIN32
    // Older runtimes do not map Windows codes onto the portable conditions.
    if (error.category() == std::system_category())
        return error.value() == ERROR_DISK_FULL || error.value() == ERROR_HANDLE_DISK_FULL;
#else
    // A full quota (EDQUOT) counts as a full disk too, since freeing space helps in both cases.
    if (error == std::error_code(EDQUOT, std::generic_category()))
        return true;
#endif
    return error == std::errc::no_space_on_device;
}

#ifdef _WIN32

DurableFile::DurableFile(std::filesystem::path path)
    : m_path(std::move(path)), m_handle(INVALID_HANDLE_VALUE) {}

std::error_code DurableFile::open() {
    // Any earlier handle is dropped unflushed, so open can be called again after a failed attempt.
    close();
    // CREATE_ALWAYS empties an existing file; FILE_SHARE_READ lets others read it but not write it
    // while it is open.
    m_handle = CreateFileW(m_path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    return m_handle == INVALID_HANDLE_VALUE ? lastError() : std::error_code();
}

std::error_code DurableFile::write(const char *data, std::size_t size) {
    if (m_handle == INVALID_HANDLE_VALUE)
        return std::make_error_code(std::errc::bad_file_descriptor);
    while (size > 0) {
        // WriteFile takes a DWORD count, so a large buffer goes in pieces of at most 1 GiB; for
        // example, 2.5 GiB takes three calls of 1, 1 and 0.5 GiB, or more if a call writes less.
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
        DWORD written = 0;
        if (!WriteFile(m_handle, data, chunk, &written, nullptr))
            return lastError();
        // A call that writes nothing would otherwise loop forever, so it becomes io_error.
        if (written == 0)
            return std::make_error_code(std::errc::io_error);
        data += written;
        size -= written;
    }
    return {};
}

std::error_code DurableFile::commit() {
    if (m_handle == INVALID_HANDLE_VALUE)
        return std::make_error_code(std::errc::bad_file_descriptor);
    std::error_code error;
    // The handle is closed even when the flush fails; the flush error is reported first, and the
    // handle is marked closed either way so the destructor does not close it again.
    if (!FlushFileBuffers(m_handle))
        error = lastError();
    if (!CloseHandle(m_handle) && !error)
        error = lastError();
    m_handle = INVALID_HANDLE_VALUE;
    return error;
}

void DurableFile::close() {
    if (m_handle != INVALID_HANDLE_VALUE)
        CloseHandle(m_handle);
    m_handle = INVALID_HANDLE_VALUE;
}

std::error_code replaceDurably(const std::filesystem::path &from, const std::filesystem::path &to) {
    // Write-through: the call returns only once the rename is on the disk.
    if (!MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return lastError();
    return {};
}

#else

DurableFile::DurableFile(std::filesystem::path path) : m_path(std::move(path)) {}

std::error_code DurableFile::open() {
    close();
    // The books are the member's own: no one else on the machine reads them.
    m_descriptor = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    return m_descriptor < 0 ? lastError() : std::error_code();
}

std::error_code DurableFile::write(const char *data, std::size_t size) {
    if (m_descriptor < 0)
        return std::make_error_code(std::errc::bad_file_descriptor);
    while (size > 0) {
        // A partial write moves on by what was written; an interrupted write (EINTR) is simply
        // retried.
        const ssize_t written = ::write(m_descriptor, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return lastError();
        if (written == 0)
            return std::make_error_code(std::errc::io_error);
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return {};
}

std::error_code DurableFile::commit() {
    if (m_descriptor < 0)
        return std::make_error_code(std::errc::bad_file_descriptor);
    std::error_code error;
    // The descriptor is closed and reset to -1 even after a failed fsync, so commit never leaves
    // it open.
    if (::fsync(m_descriptor) != 0)
        error = lastError();
    // Some file systems report a failed write only when the file is closed.
    if (::close(m_descriptor) != 0 && !error)
        error = lastError();
    m_descriptor = -1;
    return error;
}

void DurableFile::close() {
    if (m_descriptor >= 0)
        ::close(m_descriptor);
    m_descriptor = -1;
}

std::error_code replaceDurably(const std::filesystem::path &from, const std::filesystem::path &to) {
    if (::rename(from.c_str(), to.c_str()) != 0)
        return lastError();
    // The new name is kept only once the folder itself is flushed. Not every file system can
    // flush a folder; the rename has happened either way.
    const std::filesystem::path parent = to.has_parent_path() ? to.parent_path() : ".";
    const int folder = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return {};
}

#endif

DurableFile::~DurableFile() {
    // An uncommitted file is closed unflushed; a committed one is already closed, so this does
    // nothing.
    close();
}

}  // namespace halora
