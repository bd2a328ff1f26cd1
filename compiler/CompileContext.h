#pragma once
// What every compile step of one compile shares.
#include "compiler/SourceDocuments.h"

#include <QStringList>

namespace compiler {

struct CompileContext {
    int Compile_Converter_Type; // 1..7, 1001, 1007
    int Sel_Dev_Value;          // board variant the caller read (types 2 and 3): 1 Ethernet board
    SourceDocuments &documents;
};

} // namespace compiler
