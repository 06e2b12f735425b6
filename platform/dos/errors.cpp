/*
 * Turns host errno values into DOS error numbers, and those numbers into short English texts.
 * Several host errors share one DOS number, so the host cause cannot be recovered from the result.
 * Both switches have a default, so an unlisted value still gives a usable answer.
 */
#include "platform/dos/internal/errors.h"

#include <cerrno>

#include "platform/dos/dos.h"

namespace dos {

int from_errno(int host_errno) {
  switch (host_errno) {
    case 0: return error::none;
    // Where a missing name means a missing directory, as in rename and make_dir, the caller tests
    // ENOENT itself and reports path_not_found instead.
    case ENOENT: return error::file_not_found;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return error::path_not_found;
    case EMFILE:
    case ENFILE: return error::too_many_open_files;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EEXIST:
    case ENOTEMPTY:
    case EBUSY:
    case ETXTBSY:
    case ENXIO:
    case ENODEV:
    case EWOULDBLOCK: return error::access_denied;
    case EBADF: return error::invalid_handle;
    case ENOMEM: return error::out_of_memory;
    case E2BIG: return error::bad_environment;
    case ENOEXEC: return error::bad_format;
    case EXDEV: return error::not_same_device;
    case EROFS: return error::write_protected;
    // A used-up quota and a file grown past its size limit count as a full disk.
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return error::disk_write;
    case EINVAL: return error::invalid_function;
    default: return error::general_failure;
  }
}

// Call it straight after the failing call, before another one can overwrite errno. posix_spawn
// returns its error number instead, so exec passes that to from_errno directly.
int last_error() { return from_errno(errno); }

// The views point at string literals, so they stay valid for the whole run.
std::string_view error_text(int dos_error) {
  switch (dos_error) {
    case error::none: return "no error";
    case error::invalid_function: return "invalid function";
    case error::file_not_found: return "file not found";
    case error::path_not_found: return "path not found";
    case error::too_many_open_files: return "too many open files";
    case error::access_denied: return "access denied";
    case error::invalid_handle: return "invalid handle";
    case error::out_of_memory: return "out of memory";
    // Worded for E2BIG, the host error that from_errno maps to this number.
    case error::bad_environment: return "argument list too long";
    case error::bad_format: return "not a program";
    case error::invalid_drive: return "invalid drive";
    case error::current_directory: return "the current directory";
    case error::not_same_device: return "not on the same device";
    case error::no_more_files: return "no more files";
    case error::write_protected: return "write-protected";
    case error::seek_error: return "seek error";
    case error::sharing_violation: return "in use: another program is rewriting it";
    case error::disk_read: return "disk read error";
    case error::disk_write: return "disk write error (disk full?)";
    default: return "general failure";
  }
}

}  // namespace dos
