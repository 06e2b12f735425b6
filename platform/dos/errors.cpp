#include "platform/dos/internal/errors.h"

#include <cerrno>

#include "platform/dos/dos.h"

namespace dos {

int from_errno(int host_errno) {
  switch (host_errno) {
    case 0: return error::none;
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
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return error::disk_write;
    case EINVAL: return error::invalid_function;
    default: return error::general_failure;
  }
}

int last_error() { return from_errno(errno); }

}  // namespace dos
