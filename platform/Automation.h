#pragma once
// The automation error: what the grid's workbook, document and database
// exchange raises where an automation server would have failed (a file that
// does not read, a format it cannot take).
#include "platform/Error.h"

namespace platform {

class EOleSysError : public Error {
public:
    using Error::Error;
};

} // namespace platform
