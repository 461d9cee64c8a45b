// Shows the table frames and the property list frames with a few rows in windows and writes
// a screenshot of each (QWidget::grab) into the directory given as the argument. Run it under
// an X server at 96 dpi, and once more with QT_SCALE_FACTOR=2, and look at the pictures:
//   xvfb-run -s "-screen 0 1920x1200x24 -dpi 96" build/tests/frames/FrameScreenshots shots

#include "model/Cp1251.h"
#include "model/Declaration.h"
#include "model/Dialogs.h"
#include "resources/EmbeddedResources.h"
#include "storage/Dictionaries.h"
#include "ui/Houses.h"
#include "ui/table.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>

using cp1251::lit;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(out);
    ensureEmbeddedResources();
    Dictionaries dictionaries;
    for (auto [kind, item] :
         {std::pair{DictionaryKind::Banks, ":/BIK"}, {DictionaryKind::Currencies, ":/OKV"}}) {
        QFile f(QString::fromLatin1(item));
        f.open(QIODevice::ReadOnly);
        dictionaries.setContent(kind, f.readAll());
    }
    Declaration d;
    SilentDialogs dialogs;
    d.table(TableSection::S3)
        .setRows({{lit("ПАО СБЕРБАНК, Москва, г. Москва, ул. Вавилова, д. 19"), "408-17-810-4-03800123456",
                   "05.03.2010", lit("текущий, рубль"), "15000,50"},
                  {lit("БАНК ВТБ (ПАО)"), "40817978201234567890", "  .  .    ", lit("Евро"), ""}});
    d.table(TableSection::S41)
        .setRows(
            {{lit("ОАО \"Ромашка\""), lit("Москва, ул. Лесная, 1"), "100000", "1000*5", lit("покупка")}});
    d.table(TableSection::S42).setRows({{lit("Облигация"), lit("Минфин России"), "1000,5", "2", "2001"}});
    d.table(TableSection::S51)
        .setRows({{lit("Квартира"), lit("аренда, бессрочно"), lit("договор"), lit("Москва, ул. Лесная, д. 1"),
                   "54,3"}});
    d.table(TableSection::S52)
        .setRows({{lit("Кредит"), lit("ПАО СБЕРБАНК"), lit("договор"), "100000", lit("10% годовых")}});
    d.realEstate.SetData(lit("Квартира"), lit("Квартира"), lit("индивидуальная"),
                         lit("Москва, ул. Лесная, д. 1"), "54", dialogs);
    d.vehicles.SetData(lit("Автомобиль легковой"), lit("ВАЗ 2107"), lit("индивидуальная"),
                       lit("ГИБДД г. Москвы"), "", dialogs);

    std::vector<std::pair<QString, QWidget*>> frames;
    for (int s = 0; s < kTableCount; ++s) {
        auto* frame = new TAltTable(d.tables[static_cast<size_t>(s)], dialogs);
        ConfigureSectionTable(*frame, &dictionaries);
        frame->refresh();
        frames.emplace_back(QStringLiteral("bank%1").arg(s + 1), frame);
    }
    for (auto [name, list] :
         {std::pair{QStringLiteral("land"), &d.realEstate}, {QStringLiteral("tc"), &d.vehicles}}) {
        auto* frame = new THouseFrame(*list, dialogs);
        ConfigurePropertyFrame(*frame);
        frame->refresh();
        frames.emplace_back(name, frame);
    }
    const QString suffix = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                               ? QStringLiteral("-x") + qEnvironmentVariable("QT_SCALE_FACTOR")
                               : QString();
    for (auto& [name, frame] : frames) {
        // The longest kind shown, the entry fields filled.
        if (auto* kinds = frame->findChild<QComboBox*>(QStringLiteral("ComboBox1"))) {
            int longest = 0;
            for (int i = 0; i < kinds->count(); ++i)
                if (kinds->itemText(i).size() > kinds->itemText(longest).size())
                    longest = i;
            kinds->setCurrentIndex(longest);
        }
        for (auto* edit : frame->findChildren<QLineEdit*>())
            if (edit->isEnabled() && edit->objectName() != QLatin1String("qt_spinbox_lineedit"))
                edit->setText(QStringLiteral("Текст поля 12345"));
        frame->show();
        if (!QTest::qWaitForWindowExposed(frame))
            return 1;
        QTest::qWait(50);
        frame->grab().save(out + QStringLiteral("/") + name + suffix + QStringLiteral(".png"));
        delete frame;
    }
    return 0;
}
