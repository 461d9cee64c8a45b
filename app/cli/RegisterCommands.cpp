// receive [--key KEYFILE] [--register R] FILE...
// register list [--register R]
// register get ID [--register R] -o OUT.dkl
// publish [--register R] -o OUT.html|OUT.xlsx|OUT.csv

#include "app/cli/Cli.h"
#include "app/cli/ProgressLine.h"
#include "packlib/RsaKey.h"
#include "register/Publication.h"
#include "register/Receiving.h"
#include "register/Register.h"
#include "storage/SaveFile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <cstdio>

namespace cli {
namespace {

// Shared by all four commands below, so the name that openRegister looks up is declared the same
// way in each of them.
const Option kRegisterOption = {.name = "register",
                                .valueName = "R",
                                .help = "реестр: файл SQLite (по умолчанию register.sqlite в текущем каталоге) "
                                        "или строка подключения postgresql://... (пароль - из PGPASSFILE или "
                                        "PGPASSWORD)"};

// The register the command line names; a status other than Success when it cannot be opened.
int openRegister(const Invocation& call, bool create, std::unique_ptr<DeclarationRegister>& reg) {
    QString error;
    // A location that cannot be parsed ends as a usage error; one that parses but does not open is
    // refused with the reason from open.
    const auto location = ParseRegisterLocation(call.value("register"), &error);
    if (!location)
        return call.usageError(error);
    // Only receive passes true for create; list, get and publish pass false. On failure reg is
    // left null, so callers must check the status before using it.
    reg = DeclarationRegister::open(*location, &error, create);
    return reg ? Success : refuse(error);
}

void printLine(const QString& text) {
    writeStdout((text + QLatin1Char('\n')).toUtf8());
}

// Unlike refuse, this yields no exit status, so the job goes on to the next item. Going to stderr
// keeps stdout to accepted items and the summary.
void printError(const QString& text) {
    const QByteArray bytes = (kErrorCaption + QStringLiteral(": ") + text + QLatin1Char('\n')).toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
}

// The key is loaded before the register is opened, so a bad key file ends the command before any
// register is created or touched.
int runReceive(const Invocation& call) {
    std::optional<packlib::PrivateKey> key;
    QString error;
    if (call.isSet("key")) {
        key = packlib::PrivateKey::fromFile(call.value("key"), &error);
        if (!key)
            return refuse(error);
    }
    std::unique_ptr<DeclarationRegister> reg;
    if (const int status = openRegister(call, true, reg); status != Success)
        return status;

    ProgressLine progress(ProgressLine::Ending::Cleared);
    ReceiveOptions options;
    // Borrows the key held in the local optional, which must therefore outlive ReceiveFiles.
    // Without --key the pointer is null.
    options.key = key ? &*key : nullptr;
    // Captures progress by reference, so progress has to stay declared in this function, ahead of
    // the ReceiveFiles call that uses it.
    options.progress = [&progress](int done, int total) {
        progress.show(QStringLiteral("Просмотрено файлов: %1 из %2"), done, total);
    };
    options.item = [&progress](const ReceivedItem& item) {
        // The count must go first: on a terminal it sits on the current line without a newline,
        // and the item's message would be written onto its end. The next call to show draws the
        // count anew.
        progress.end();
        // Carries its own leading space and brackets, so an item without a name leaves no stray "
        // ()" in the message.
        const QString who = item.who.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(item.who);
        switch (item.kind) {
        case ReceivedItem::Kind::Received:
            printLine(QStringLiteral("%1: принята в реестр, запись %2%3").arg(item.where).arg(item.id).arg(who));
            break;
        case ReceivedItem::Kind::AlreadyThere:
            printLine(QStringLiteral("%1: уже есть в реестре, запись %2%3").arg(item.where).arg(item.id).arg(who));
            break;
        case ReceivedItem::Kind::Incomplete:
            printError(QStringLiteral("%1: справка%2 неполная, не принята: %3.").arg(item.where, who, item.why));
            break;
        case ReceivedItem::Kind::Unreadable:
            // The reason may already be a full sentence. A period is added only when it lacks one,
            // so the message never ends in two.
            printError(QStringLiteral("%1: не принят: %2").arg(item.where, item.why) +
                       (item.why.endsWith(QLatin1Char('.')) ? QString() : QStringLiteral(".")));
            break;
        }
        // Pushes the line out at once, so that during a long job accepted items keep their place
        // among the errors and counts written to stderr.
        std::fflush(stdout);
    };
    const ReceiveSummary summary = ReceiveFiles(*reg, call.arguments(), options);
    // A count may have been shown after the last item; it is cleared here so the summary starts on
    // an empty line. With nothing shown this does nothing.
    progress.end();
    printLine(QStringLiteral("Принято: %1, уже были в реестре: %2, неполных: %3, не прочитано: %4")
                  .arg(summary.received)
                  .arg(summary.alreadyThere)
                  .arg(summary.incomplete)
                  .arg(summary.unreadable));
    // A failure to write the output takes precedence over the outcome of the job: its status is
    // returned even when every declaration was received.
    const int status = finishStdout();
    if (status != Success)
        return status;
    return summary.allReceived() ? Success : Refused;
}

// QJsonDocument takes an array or an object at its top, not a bare value, so the value is wrapped
// in an array and the brackets are cut off. For a"b the array is ["a\"b"], 8 bytes, and the middle
// 6 are "a\"b" with its quotes. The format must stay Compact: the indented one adds line breaks
// that the cut would leave in.
QString json(const QJsonValue& value) {
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

int runList(const Invocation& call) {
    std::unique_ptr<DeclarationRegister> reg;
    if (const int status = openRegister(call, false, reg); status != Success)
        return status;
    QString error;
    const auto entries = reg->entries(false, &error);
    if (!entries)
        return refuse(error);
    // Each line is put together by hand because QJsonObject would sort the keys by name; here they
    // keep the order the command's help gives.
    for (const RegisterEntry& e : *entries) {
        const EntryFacts& f = e.facts;
        // The three names go in through one arg call, which substitutes in a single pass, so a
        // percent sign inside a name is not taken for a placeholder.
        const QString relative =
            f.aboutRelative ? QStringLiteral("{\"surname\":%1,\"firstName\":%2,\"patronymic\":%3}")
                                  .arg(json(f.relSurname), json(f.relFirstName), json(f.relPatronymic))
                            : QStringLiteral("null");
        // The id and the latest flag are bare JSON values, and the texts pass through json for
        // quoting and escaping. A post type of None becomes null, not a string. The time of
        // receipt is converted to the local zone's offset for that moment, because Qt::ISODate
        // writes an offset only for such a time: 09:00 UTC in a zone three hours ahead comes out
        // as 12:00:00+03:00.
        const QStringList fields = {
            QStringLiteral("\"id\":%1").arg(e.id),
            QStringLiteral("\"surname\":") + json(f.surname),
            QStringLiteral("\"firstName\":") + json(f.firstName),
            QStringLiteral("\"patronymic\":") + json(f.patronymic),
            QStringLiteral("\"subject\":") + json(f.subjectName()),
            QStringLiteral("\"relation\":") + json(f.relation),
            QStringLiteral("\"relative\":") + relative,
            QStringLiteral("\"position\":") + json(f.positionName()),
            QStringLiteral("\"postType\":") +
                (f.postType == PostType::None ? QStringLiteral("null") : json(f.postTypeName())),
            QStringLiteral("\"totalIncome\":") + json(f.totalIncome),
            QStringLiteral("\"received\":") + json(e.received.toOffsetFromUtc(e.received.toLocalTime().offsetFromUtc()).toString(Qt::ISODate)),
            QStringLiteral("\"latest\":") + (e.latest ? QStringLiteral("true") : QStringLiteral("false"))};
        // Once a write fails, as when the reader of a pipe has gone, the remaining entries are not
        // formatted; finishStdout then supplies the exit status.
        if (!writeStdout((QLatin1Char('{') + fields.join(QLatin1Char(',')) + QStringLiteral("}\n")).toUtf8()))
            break;
    }
    return finishStdout();
}

int runGet(const Invocation& call) {
    bool ok = false;
    // Reading the first argument without a size check relies on the command's declaration below,
    // which lists ID as an argument with a message for its absence.
    const qint64 id = call.arguments().at(0).toLongLong(&ok);
    // Text such as "12a" fails the conversion, while "0" and "-5" convert but fail the range test.
    // Both are usage errors, found before the register is opened.
    if (!ok || id <= 0)
        return call.usageError(QStringLiteral("номер записи \"%1\" не является положительным целым числом")
                                   .arg(call.arguments().at(0)));
    std::unique_ptr<DeclarationRegister> reg;
    if (const int status = openRegister(call, false, reg); status != Success)
        return status;
    QString error;
    const auto entry = reg->entry(id, &error);
    // A missing result has two meanings: with an empty error the register simply has no such
    // entry, otherwise the text tells why the reading failed.
    if (!entry)
        return refuse(error.isEmpty() ? QStringLiteral("В реестре \"%1\" нет записи %2.")
                                            .arg(reg->location().display)
                                            .arg(id)
                                      : error);
    // A save file holds personal data: its owner's alone, as the desktop program writes it.
    if (!writeOutputFile(call.value("o"), EncodeSectionTexts(entry->texts), &error, kSaveFilePermissions))
        return refuse(error);
    return Success;
}

int runPublish(const Invocation& call) {
    const QString out = call.value("o");
    // The format follows from the file name alone, so a wrong ending is reported before the
    // register is opened or read.
    if (!PublicationFormatOf(out))
        return call.usageError(
            QStringLiteral("файл \"%1\": формат узнается по окончанию имени: .html, .xlsx или .csv").arg(out));
    std::unique_ptr<DeclarationRegister> reg;
    if (const int status = openRegister(call, false, reg); status != Success)
        return status;
    QString error;
    auto entries = reg->entries(true, &error);
    if (!entries)
        return refuse(error);
    // Earlier versions of a declaration are dropped and the rest keep their order. A list that
    // ends up empty is not refused here; it goes on to BuildPublication like any other.
    std::erase_if(*entries, [](const RegisterEntry& e) { return !e.latest; });
    if (!WritePublication(BuildPublication(*entries), out, &error))
        return refuse(error);
    return Success;
}

} // namespace

// The option names given here must match the strings the run functions pass to value and isSet; a
// renamed option has to change in both places.
void addRegisterCommands(std::vector<Command>& out) {
    out.push_back(
        {.name = "receive",
         .synopsis = "receive [--key KEYFILE] [--register R] FILE...",
         .help = "Принимает справки в реестр отдела кадров: файлы сохранения (.dkl) и сканы (PDF, TIFF, PNG,\n"
                 "JPEG; для них нужен закрытый ключ KEYFILE). Скан может содержать целую пачку справок в\n"
                 "любом порядке страниц: штрих-коды всех сканов собираются в справки по сведениям о лице,\n"
                 "которые несет каждый раздел. Справка со всеми восемью разделами становится записью\n"
                 "реестра; справка, которая уже есть в реестре, ничего не добавляет; о справке без\n"
                 "каких-либо разделов сообщается (каких разделов нет и на каких страницах она была), и\n"
                 "ничего из нее не сохраняется. По каждой справке выводится строка, в конце - итог\n"
                 "(принято, уже были, неполных, не прочитано); ход долгой работы - в stderr. Код 1,\n"
                 "когда принято не все.",
         .options = {{.name = "key", .valueName = "KEYFILE", .help = "файл закрытого ключа (для сканов)"},
                     kRegisterOption},
         .arguments = {{"FILE", "не указан ни один файл"}},
         .lastArgumentRepeats = true,
         .run = runReceive});
    out.push_back({.name = "register list",
                   .synopsis = "register list [--register R]",
                   .help = "Выводит записи реестра, по одному объекту JSON в строке: id, surname, firstName,\n"
                           "patronymic, subject, relation, relative (ФИО родственника), position, postType,\n"
                           "totalIncome, received (дата и время приема, ISO 8601), latest (true у последней\n"
                           "версии справки лица).",
                   .options = {kRegisterOption},
                   .run = runList});
    // The required flag on -o is what lets runGet use its value without testing for an empty one.
    out.push_back({.name = "register get",
                   .synopsis = "register get ID [--register R] -o OUT.dkl",
                   .help = "Записывает файл сохранения записи ID реестра - байт в байт тот, что команда read\n"
                           "записала бы по тем же штрих-кодам.",
                   .options = {kRegisterOption,
                               {.name = "o",
                                .valueName = "OUT.dkl",
                                .help = "файл сохранения, в который записать справку",
                                .required = true}},
                   .arguments = {{"ID", "не указан номер записи"}},
                   .run = runGet});
    // The publish command declares no positional arguments, and the ending of OUT is checked in
    // runPublish, since the option's entry can only demand that a value be given.
    out.push_back(
        {.name = "publish",
         .synopsis = "publish [--register R] -o OUT.html|OUT.xlsx|OUT.csv",
         .help = "Составляет сведения для официального сайта по последним версиям справок реестра: по\n"
                 "каждому служащему он сам, затем супруга (супруг) и несовершеннолетние дети без имен;\n"
                 "декларированный годовой доход, объекты недвижимости в собственности и в пользовании\n"
                 "(вид, площадь, страна расположения), транспортные средства (вид, марка). Адресов, счетов,\n"
                 "дат рождения и имен членов семьи в них нет. Формат - по окончанию имени файла: .html\n"
                 "(отдельная страница, таблица на служащего), .xlsx или .csv (UTF-8, поля через \";\").",
         .options = {kRegisterOption,
                     {.name = "o", .valueName = "OUT", .help = "файл сведений для сайта", .required = true}},
         .run = runPublish});
}

} // namespace cli
