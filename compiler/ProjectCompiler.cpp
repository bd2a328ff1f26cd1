#include "compiler/ProjectCompiler.h"

#include "app/ConverterType.h"
#include "compiler/CompileContext.h"
#include "compiler/ParGenReader.h"
#include "compiler/SingleBank.h"
#include "compiler/TwoBanks.h"
#include "compiler/TypeOneBank.h"
#include "platform/AtomicFile.h"
#include "platform/Paths.h"
#include "project/ParGenFile.h"

#include <QDir>

namespace compiler {
namespace {

// The main model reads its board variant itself; a failure to read it means the serial board.
int typeOneBoardVariant(SourceDocuments &documents)
{
    const auto root = documents.parGenIfReadable();
    return root ? project::boardVariant(*root) : 0;
}

// The main model's bank.bin takes the Ethernet board's layout by the low
// byte of the variant alone (257 too), where the wizard wants exactly 1.
constexpr bool compilesEthernetBank(int boardVariant) { return (boardVariant & 0xFF) == 1; }

// The main model's buffers: its own bank.bin beside the two banks.
struct ThreeBankFiles {
    TwoBankFiles two;
    QByteArray typeOneBank;
};

ThreeBankFiles Compile_Three_Banks(CompileContext &context)
{
    const bool ethernetBoard = compilesEthernetBank(typeOneBoardVariant(context.documents));
    QByteArray typeOneBank = ethernetBoard ? Compile_Bank_B2(context) : Compile_Bank(context);
    return {Compile_Two_Banks(context), std::move(typeOneBank)};
}

// The serial board's compile fills the second buffer alone.
TwoBankFiles Compile_By_Sel_Dev(CompileContext &context)
{
    if (project::isEthernetBoard(context.Sel_Dev_Value))
        return Compile_Two_Banks(context);
    return {QByteArray(), Compile_Bank_Serial(context)};
}

// Which buffer becomes which file, in the order the files are written.
std::vector<BankFile> Save_Two_Banks(TwoBankFiles two)
{
    return {{QStringLiteral("bank1.bin"), std::move(two.bank1)}, {QStringLiteral("bank2.bin"), std::move(two.bank2)}};
}

std::vector<BankFile> Save_Single_Bank(QByteArray second) { return {{QStringLiteral("bank.bin"), std::move(second)}}; }

std::vector<BankFile> Save_Three_Banks(ThreeBankFiles three)
{
    std::vector<BankFile> files = Save_Two_Banks(std::move(three.two));
    files.push_back({QStringLiteral("bank.bin"), std::move(three.typeOneBank)});
    return files;
}

std::vector<BankFile> Save_By_Sel_Dev(int Sel_Dev_Value, TwoBankFiles banks)
{
    if (project::isEthernetBoard(Sel_Dev_Value))
        return Save_Two_Banks(std::move(banks));
    return Save_Single_Bank(std::move(banks.bank2));
}

std::vector<BankFile> compileByType(CompileContext &context)
{
    if (!app::isValidConverterType(context.Compile_Converter_Type))
        return {};
    switch (app::traitsOf(context.Compile_Converter_Type).banks) {
    case app::BankSet::ThreeBanks:
        return Save_Three_Banks(Compile_Three_Banks(context));
    case app::BankSet::ByBoardVariant:
        return Save_By_Sel_Dev(context.Sel_Dev_Value, Compile_By_Sel_Dev(context));
    case app::BankSet::SingleBank:
        return Save_Single_Bank(Compile_Bank_Serial(context));
    case app::BankSet::TwoBanks:
        return Save_Two_Banks(Compile_Two_Banks(context));
    }
    return {};
}

} // namespace

CompileResult compileBanks(const CompileRequest &request)
{
    CompileResult result;
    SourceDocuments documents(request.parGenPath, request.mBusPath);
    CompileContext context{request.Compile_Converter_Type, request.Sel_Dev_Value, documents};
    try {
        result.banks = compileByType(context);
    } catch (const CompileFailure &failure) {
        result.banks.clear();
        result.error = failure.error();
    }
    return result;
}

SaveResult Save_Project_Banks(const std::vector<BankFile> &banks, const QString &binFolder)
{
    SaveResult result;
    if (banks.empty()) {
        result.message = QStringLiteral("This converter type has no parameter banks to write.");
        return result;
    }
    // The bin folder belongs to the configuration, made with it: one that is
    // gone is a failure to report, not a folder to make again in its place.
    std::vector<platform::FileToWrite> files;
    for (const BankFile &bank : banks)
        files.push_back({platform::joinPath(binFolder, bank.name), bank.bytes});
    QString failed;
    QString error;
    if (!platform::writeFilesAtomically(files, &failed, &error)) {
        result.message = QStringLiteral("%1 cannot be written: %2").arg(QDir::toNativeSeparators(failed), error);
        return result;
    }
    for (const BankFile &bank : banks)
        result.written << bank.name;
    result.ok = true;
    return result;
}

ProjectCompileResult Compile_Project(int converterType, int Sel_Dev_Value, const QString &configurationFolder)
{
    using Status = ProjectCompileResult::Status;
    ProjectCompileResult outcome;
    const CompileResult compiled = compileBanks({converterType, Sel_Dev_Value,
                                                 platform::joinPath(configurationFolder, QStringLiteral("ParGen.xml")),
                                                 platform::joinPath(configurationFolder, QStringLiteral("M_Bus.xml"))});
    if (!compiled.ok()) {
        outcome.status = Status::CompileFailed;
        outcome.compileError = compiled.error;
        outcome.message = compiled.error->message;
        return outcome;
    }
    if (compiled.banks.empty()) {
        outcome.status = Status::NoBanks;
        outcome.message = QStringLiteral("Converter type %1 has no parameter banks.").arg(converterType);
        return outcome;
    }
    const SaveResult saved =
        Save_Project_Banks(compiled.banks, platform::joinPath(configurationFolder, QStringLiteral("bin")));
    outcome.written = saved.written;
    outcome.status = saved.ok ? Status::Written : Status::WriteFailed;
    outcome.message = saved.message;
    return outcome;
}

} // namespace compiler
