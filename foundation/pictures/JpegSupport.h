// The JPEG library's error handling as the program sets it up for reading
// and writing: the error exit jumps back to the reader or writer that made
// the library object (no exception ever crosses the library's C frames), and
// no library message is shown.
#pragma once

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace Tolvhus {

struct JpegErrorManagerType {
    jpeg_error_mgr pub;
    std::jmp_buf abortPoint;
};

// The library's error exit: jumps to the abort point; never returns.
[[noreturn]] void OnJpegLibraryError(j_common_ptr pInfo);

// Sets up the error manager and returns the library's view of it; the caller
// sets the abort point with setjmp before any library call that may fail.
jpeg_error_mgr* InitJpegErrorManager(JpegErrorManagerType& manager);

} // namespace Tolvhus
