/*
 * A dialog that lists the register, finds entries by name, loads one into the main form, receives
 * files and writes the data for the site. The list passes from the register through
 * RegisterListModel and a sorting and filtering proxy to the view, so a row in the view has to be
 * mapped back before it names an entry. Register connections are opened for one action and dropped
 * at its end. Receiving runs in a ReceiveFilesJob beside the window, with m_job marking that a
 * batch is under way; receivingEnded clears it and reads the list again. OfferToRegister works
 * without the window, for a declaration just read elsewhere.
 */
#include "ui/RegisterWindow.h"

#include "barcode/WorkingDirectory.h"
#include "model/Dialogs.h"
#include "register/Publication.h"
#include "register/Receiving.h"
#include "storage/DeclarationSession.h"
#include "ui/FileChooser.h"
#include "ui/MainForm.h"
#include "ui/ReceiveFiles.h"
#include "ui/RegisterListModel.h"

#include "ui_RegisterWindow.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QSortFilterProxyModel>

const char* const kReplaceFormQuestion = "В форме уже есть данные. Заменить их справкой из реестра?";
const char* const kAddToRegisterQuestion = "Добавить считанную справку в реестр принятых справок?";

namespace {

// The columns' widths in the window's 896 pixels; the last one takes what is left.
constexpr int kColumnWidths[RegisterListModel::ColumnCount - 1] = {40, 170, 170, 150, 84, 90, 70};

// The first filter is the one preselected in the file dialog.
const QString kReceiveFilters[] = {
    QStringLiteral("Справки (*.dkl *.pdf *.png *.jpg *.jpeg *.tif *.tiff)"),
    QStringLiteral("Файлы сохранения (*.dkl)"),
    QStringLiteral("Сканированные страницы (*.pdf *.png *.jpg *.jpeg *.tif *.tiff)"),
    QStringLiteral("Все файлы (*)"),
};

} // namespace

RegisterLocation DesktopRegisterLocation() {
    // The path below is resolved against the current directory, so this has to come first.
    ReturnToWorkingDirectory();
    RegisterLocation location;
    location.file = QDir::current().absoluteFilePath(QString::fromLatin1(kDefaultRegisterFile));
    location.display = QDir::toNativeSeparators(location.file);
    location.ownFolderFile = true;
    return location;
}

void OfferToRegister(DeclarationSession& session, const std::array<std::string, kSectionCount>& texts,
                     const QStringList& files) {
    // Nothing can be added in a folder open for viewing only, so the user is not even asked.
    if (session.folderAccess() == FolderAccess::ReadOnly)
        return;
    Dialogs& dialogs = session.dialogs();
    if (!dialogs.ask(QString::fromUtf8(kAddToRegisterQuestion)))
        return;
    std::vector<ReceivedFrom> sources;
    for (const QString& file : files)
        sources.push_back(SourceOf(file));
    QString error;
    const auto reg = DeclarationRegister::open(DesktopRegisterLocation(), &error);
    // When the register does not open, receive is skipped and error keeps the reason from open;
    // either failure ends in the same message.
    const auto receipt = reg ? reg->receive(texts, sources, &error) : std::nullopt;
    if (!receipt) {
        dialogs.error(error);
        return;
    }
    // A declaration already present is not a failure: the receipt then carries the number of the
    // existing entry.
    dialogs.attention(receipt->outcome == DeclarationRegister::Outcome::Received
                          ? QStringLiteral("Справка принята в реестр, запись %1.").arg(receipt->id)
                          : QStringLiteral("Эта справка уже есть в реестре, запись %1.").arg(receipt->id));
}

// ---------------------------------------------------------------------------------------

RegisterWindow::RegisterWindow(TForm1& form, RegisterLocation location)
    : QDialog(&form), ui(std::make_unique<Ui::RegisterWindow>()), m_form(form),
      m_location(std::move(location)), m_model(new RegisterListModel(this)),
      m_proxy(new QSortFilterProxyModel(this)) {
    // The main window's font: the places in pixels hold the captions as they do there.
    setFont(form.font());
    // Creates the controls that everything below uses, and gives the window the size that is then
    // fixed.
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(size());
    setupList();
    ui->ReceiveButton->setEnabled(mayReceive());
    if (!mayReceive())
        ui->ReceiveButton->setToolTip(
            QStringLiteral("Папка открыта только для просмотра: справки в реестр не принимаются."));
    connect(ui->FilterEdit, &QLineEdit::textChanged, this, &RegisterWindow::filterChanged);
    connect(ui->OpenButton, &QPushButton::clicked, this, &RegisterWindow::OpenClick);
    connect(ui->ReceiveButton, &QPushButton::clicked, this, &RegisterWindow::ReceiveClick);
    connect(ui->PublishButton, &QPushButton::clicked, this, &RegisterWindow::PublishClick);
    connect(ui->CloseButton, &QPushButton::clicked, this, &QDialog::reject);
    // Comes after setupList, because it walks the proxy's rows and sets the current one in the
    // view.
    Refresh();
    ui->FilterEdit->setFocus(Qt::OtherFocusReason);
}

// Defined here, where the ui header is included: deleting the held Ui::RegisterWindow needs its
// complete type.
RegisterWindow::~RegisterWindow() = default;

void RegisterWindow::setupList() {
    m_proxy->setSourceModel(m_model);
    m_proxy->setSortRole(RegisterListModel::SortRole);
    m_proxy->setFilterRole(RegisterListModel::NamesRole);
    // NamesRole gives the same key in each column, so filtering one column searches the names of
    // declarant and relative alike.
    m_proxy->setFilterKeyColumn(RegisterListModel::NameColumn);
    QTableView* list = ui->EntryList;
    list->setModel(m_proxy);
    list->verticalHeader()->hide();
    list->verticalHeader()->setDefaultSectionSize(list->fontMetrics().height() + 8);
    list->horizontalHeader()->setStretchLastSection(true);
    list->horizontalHeader()->setHighlightSections(false);
    // The widths add up to 774, so at most 122 of the 896 pixels remain for ReceivedColumn, less
    // margins and frame.
    for (int c = 0; c < RegisterListModel::ColumnCount - 1; ++c)
        list->setColumnWidth(c, kColumnWidths[c]);
    list->sortByColumn(RegisterListModel::NameColumn, Qt::AscendingOrder);
    // A double click and Enter open the entry as the button does.
    connect(list, &QAbstractItemView::activated, this, &RegisterWindow::OpenClick);
    // setModel gives the view a new selection model, so this connection can only be made after it.
    connect(list->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { ui->OpenButton->setEnabled(currentId() != 0); });
}

bool RegisterWindow::mayReceive() const {
    return m_form.session().folderAccess() == FolderAccess::ReadWrite;
}

// An empty result and a failed one differ: an empty vector means there are no entries, nullopt
// that reading failed and error says why. The file check applies only to a register kept in an
// SQLite file. The texts are read only on request, as the list does without them.
std::optional<std::vector<RegisterEntry>> RegisterWindow::readEntries(bool withTexts, QString* error) const {
    // No register yet is an empty one: looking into it leaves no file behind.
    if (m_location.kind == RegisterLocation::Kind::SQLite && !QFileInfo::exists(m_location.file))
        return std::vector<RegisterEntry>();
    const auto reg = DeclarationRegister::open(m_location, error, false);
    if (!reg)
        return std::nullopt;
    return reg->entries(withTexts, error);
}

void RegisterWindow::Refresh() {
    // Taken before setEntries, whose model reset clears the current row.
    const qint64 current = currentId();
    QString error;
    auto entries = readEntries(false, &error);
    if (!entries)
        m_form.dialogs().error(error);
    // After a failed reading the list is emptied, so it does not go on showing entries that could
    // not be confirmed.
    m_model->setEntries(entries ? std::move(*entries) : std::vector<RegisterEntry>());
    for (int row = 0; row < m_proxy->rowCount(); ++row) {
        const QModelIndex at = m_proxy->index(row, RegisterListModel::NameColumn);
        // Row 0 is chosen first and replaced if the former entry turns up later. With entry 7 now
        // at row 3, the choice moves from row 0 to row 3; if 7 is gone or filtered out, row 0
        // stays.
        if (row == 0 || m_model->entry(m_proxy->mapToSource(at).row()).id == current)
            ui->EntryList->setCurrentIndex(at);
    }
    showCount();
}

// Returns 0 when no row is current, and the callers take 0 as "no entry". The view's index belongs
// to the proxy, whose row numbers change with sorting and filtering, hence the mapping to the
// model's row.
qint64 RegisterWindow::currentId() const {
    const QModelIndex current = ui->EntryList->currentIndex();
    if (!current.isValid())
        return 0;
    return m_model->entry(m_proxy->mapToSource(current).row()).id;
}

void RegisterWindow::filterChanged(const QString& text) {
    // The typed text goes through the same key as the stored names, so "Ё" finds "е". As a fixed
    // string it matches anywhere in the names, and characters such as "." or "*" stand for
    // themselves.
    m_proxy->setFilterFixedString(NameSearchKey(text));
    // With no current row the first match is taken, so that the button can open it without a click
    // in the list.
    if (!ui->EntryList->currentIndex().isValid() && m_proxy->rowCount() > 0)
        ui->EntryList->setCurrentIndex(m_proxy->index(0, RegisterListModel::NameColumn));
    showCount();
}

void RegisterWindow::showCount() {
    const int all = m_model->entryCount();
    const int shown = m_proxy->rowCount();
    ui->CountLabel->setText(shown == all ? QStringLiteral("Справок в реестре: %1").arg(all)
                                         : QStringLiteral("Найдено справок: %1 из %2").arg(shown).arg(all));
    // A model reset clears the current row without currentRowChanged, so the button is also
    // brought up to date here.
    ui->OpenButton->setEnabled(currentId() != 0);
}

// ---------------------------------------------------------------------------------------
// "Открыть"

void RegisterWindow::OpenClick() {
    const qint64 id = currentId();
    if (id == 0)
        return;
    Dialogs& dialogs = m_form.dialogs();
    QString error;
    const auto reg = DeclarationRegister::open(m_location, &error, false);
    // The listed entries were read without their texts, so the chosen one is read again in full.
    const auto entry = reg ? reg->entry(id, &error) : std::nullopt;
    if (!entry) {
        // An empty error means that the register was read but no longer has the entry, so the
        // message is made here. The list is out of date then and is read again.
        dialogs.error(error.isEmpty() ? QStringLiteral("В реестре нет записи %1.").arg(id) : error);
        Refresh();
        return;
    }
    // Another declaration in the form is replaced, and only on yes.
    if (m_form.FillFromReadTexts(entry->texts, QString::fromUtf8(kReplaceFormQuestion)))
        accept();
}

// ---------------------------------------------------------------------------------------
// "Принять файлы…"

void RegisterWindow::ReceiveClick() {
    // One batch at a time: m_job is set until receivingEnded clears it.
    if (m_job || !mayReceive())
        return;
    const QStringList filters(std::begin(kReceiveFilters), std::end(kReceiveFilters));
    const QStringList files = m_form.fileChooser().openFiles(this, QStringLiteral("Принять файлы"),
                                                             QDir::currentPath(), filters, filters.front());
    if (files.isEmpty())
        return;
    // Scanned files need the key; a key gone since start-up is said before anything is read.
    QString error;
    auto key = m_form.session().OfficeKey(&error);
    if (!key) {
        m_form.dialogs().error(error);
        return;
    }
    // The job is a child of the window, so it goes with it, and its destructor stops the batch and
    // waits for the task.
    auto* job = new ReceiveFilesJob(files, m_location, std::move(key), this);
    auto* progress = new ReceiveProgressDialog(this);
    m_job = job;
    m_progress = progress;
    ui->ReceiveButton->setEnabled(false);
    // The connections are made before start(), so neither progress nor the end can be missed.
    connect(job, &ReceiveFilesJob::progressed, progress, &ReceiveProgressDialog::setProgress);
    connect(job, &ReceiveFilesJob::finished, this, [this, job] { receivingEnded(job); });
    // The batch stops after the file it reads; what it received by then is said when it ends.
    connect(progress, &QProgressDialog::canceled, this, [job, progress] {
        // Only the dialog goes away at once. The job still reports finished, so receivingEnded
        // runs after a cancel too and shows what was received by then.
        job->cancel();
        progress->deleteLater();
    });
    // open() returns at once, unlike exec(), so the batch can be started after the dialog is
    // shown.
    progress->open();
    job->start();
}

void RegisterWindow::receivingEnded(ReceiveFilesJob* job) {
    // The job is still emitting finished here, so it cannot be deleted directly. deleteLater waits
    // until control returns to the event loop that delivered the signal; the nested loop of a
    // message box does not trigger it, so outcome below stays readable.
    job->deleteLater();
    m_job = nullptr;
    if (m_progress) {
        m_progress->hide();
        m_progress->deleteLater();
    }
    ui->ReceiveButton->setEnabled(true);
    // Even a cancelled batch may have added entries, so the list is read again before the message
    // appears.
    Refresh();
    const ReceiveFilesOutcome& outcome = job->outcome();
    if (!outcome.error.isEmpty()) {
        m_form.dialogs().error(outcome.error);
        return;
    }
    m_form.dialogs().message(kAttentionCaption, ReceiveSummaryText(outcome),
                             outcome.summary.allReceived() ? MessageIcon::Information : MessageIcon::Warning);
}

// ---------------------------------------------------------------------------------------
// "Сведения для сайта…"

void RegisterWindow::PublishClick() {
    Dialogs& dialogs = m_form.dialogs();
    QString error;
    // The publication is built from the declarations' contents, so here the texts are read as
    // well.
    auto entries = readEntries(true, &error);
    if (!entries) {
        dialogs.error(error);
        return;
    }
    // Entries replaced by a later declaration of the same person are left out, so that a person's
    // outdated data is not published beside the current.
    std::erase_if(*entries, [](const RegisterEntry& e) { return !e.latest; });
    if (entries->empty()) {
        dialogs.attention(QStringLiteral("В реестре нет справок: сведения для сайта составлять не из чего."));
        return;
    }
    QString path = m_form.fileChooser().saveFile(
        this, QStringLiteral("Сведения для сайта"),
        QDir::current().filePath(QStringLiteral("Сведения о доходах.html")),
        QStringLiteral("Страница HTML (*.html);;Книга Excel (*.xlsx);;Таблица CSV (*.csv)"));
    if (path.isEmpty())
        return;
    // A name typed without an ending gets the default one: "report" becomes "report.html".
    // "report.txt" keeps its ending and is refused by the format check below, before anything is
    // written.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".html");
    if (!PublicationFormatOf(path)) {
        dialogs.error(
            QStringLiteral("Формат сведений для сайта узнается по окончанию имени файла: .html, .xlsx "
                           "или .csv. Файл \"%1\" не записан.")
                .arg(QDir::toNativeSeparators(path)));
        return;
    }
    if (!WritePublication(BuildPublication(*entries), path, &error)) {
        dialogs.error(error);
        return;
    }
    dialogs.attention(
        QStringLiteral("Сведения для сайта сохранены в файл \"%1\".").arg(QDir::toNativeSeparators(path)));
}
