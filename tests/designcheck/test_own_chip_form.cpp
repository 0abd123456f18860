// The form "Своя микросхема" through its widgets: figures typed in the datasheet's units with
// either decimal mark come back in the model's; a figure the check would refuse is named in a
// box and the form stays open on that field; a kept chip is shown, can be removed, and is kept
// in the user's settings and read back. Run under both decimal separators; the settings go to a
// folder of this run's own.
#include "../support/ModalAnswerer.h"
#include "../support/OwnChips.h"
#include "../support/ShownText.h"
#include "CheckSettings.h"
#include "ErrorBox.h"
#include "NumberEdit.h"
#include "OwnChipForm.h"

#include <QCheckBox>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

using trinor::check::OwnChipFigure;
using trinor::design::OwnChip;

namespace {

// Set before Qt first looks for the settings folder: the user's own settings are never touched.
const QTemporaryDir ConfigHome;
// Definition order matters here: within one source file namespace-scope objects are initialised
// from top to bottom, so the folder exists before its path goes into the environment, and both are
// done before main builds the application. Nothing can be reported that early, so the result is
// kept and initTestCase checks it.
const bool ConfigHomeSet = qputenv("XDG_CONFIG_HOME", ConfigHome.path().toLocal8Bit());

// An LM317's figures as its datasheet gives them, and as the model takes them.
const QList<QPair<QString, QString>> Typed{{"vrefMin", "1.2"},
                                           {"vrefTyp", "1,25"},
                                           {"vrefMax", "1.3"},
                                           {"iadjTyp", "50"},
                                           {"iadjMax", "100"},
                                           {"tjMax", "125"},
                                           {"thetaJA", "50"},
                                           {"minimumLoadTypical", "3,5"},
                                           {"minimumLoadMaximum", "10"},
                                           {"largestDifference", "40"},
                                           {"specifiedHeadroom", "3"},
                                           {"dropoutHeadroom", "2"},
                                           {"limitCurrent", "1,5"},
                                           {"limitDifference", "15"},
                                           {"limitCurrent2", "0.15"},
                                           {"limitDifference2", "40"}};

// The chip that the form must return once the texts in Typed are entered, so the two must be
// changed together. Values here are in the model's units: "50" typed for iadjTyp is 5e-05 A, and
// "3,5" for minimumLoadTypical is 0.0035 A.
OwnChip Lm317()
{
    OwnChip chip = Lm317AsOwnChip("LM317 из справочника");
    chip.dropoutHeadroom = 2;
    // Typed has no entry for thetaJC, so its field stays empty, and an empty field must come back
    // as no value rather than zero.
    chip.thetaJC.reset();
    chip.thetaJA = 50;
    return chip;
}

// Chips are compared through this text, so a figure not given and a figure of zero stay distinct
// and a failed comparison prints both chips in full. The same text is what the settings are
// expected to hold.
QString Json(const OwnChip& chip)
{
    return QString::fromUtf8(
        QJsonDocument(trinor::check::OwnChipToJson(chip)).toJson(QJsonDocument::Compact));
}

}  // namespace

class OwnChipFormTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TOwnChipForm> form;
    // Made anew for each test and each data row, so the list of boxes seen starts empty and its
    // size can be checked exactly.
    std::unique_ptr<ModalAnswerer> boxes;

    // Shows a form for a kept chip, or for a new one when given nullopt. It may be called several
    // times in a test: the new form is built first, and only then is the previous one destroyed by
    // the assignment.
    void open(const std::optional<OwnChip>& current)
    {
        form = std::make_unique<TOwnChipForm>(current);
        form->show();
        form->activateWindow();
        // Focus settles only in an active window, and the tests rely on focusWidget() and on
        // typing.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }

    QLineEdit* field(const QString& key) const
    {
        auto* found = form->findChild<QLineEdit*>(key);
        // QVERIFY2 leaves its function with a plain return, which a function returning a pointer
        // can't have; the lambda gives it a void function to leave.
        [&] { QVERIFY2(found, qPrintable(key)); }();
        return found;
    }

    // Replaces a field's text by typing it, key by key.
    void type(const QString& key, const QString& text) const
    {
        QLineEdit* edit = field(key);
        edit->setFocus();
        // The old text is selected and erased before the loop, so an empty `text` is a way to
        // clear a field: "vrefTyp=" in the wrong-figure rows relies on it.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        for (const QChar c : text)  // a letter beyond ASCII as a Russian layout sends it
            if (c.unicode() < 0x80)
                QTest::keyClick(edit, c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c),
                                    Qt::NoModifier);
    }

    static QString typedFor(const QString& key)
    {
        for (const auto& [typedKey, text] : Typed)
            if (typedKey == key)
                return text;
        // Reached for a key that Typed lacks. "name" is such a key, which is why callers take the
        // name from Lm317() instead.
        return {};
    }

    // Fills a form so that saving it gives exactly Lm317(). The order of Typed doesn't matter,
    // since nothing is checked until the form is saved.
    void typeLm317() const
    {
        type(QStringLiteral("name"), QString::fromStdString(Lm317().name));
        for (const auto& [key, text] : Typed)
            type(key, text);
    }

    // The texts of the boxes met so far, one per line, for failure messages: an unexpected refusal
    // then shows what the form complained of.
    QString seen() const
    {
        QStringList texts;
        for (const SeenBox& box : boxes->boxes)
            texts << box.text;
        return texts.join(u'\n');
    }

private slots:
    void initTestCase()
    {
        // Makes sure that the run really has the separator it was started for; otherwise both runs
        // could pass under the same one. The variable must hold at least one character, because
        // at(0) reads the first.
        QCOMPARE(trinor::SystemDecimalSeparator(),
                 QChar::fromLatin1(qgetenv("TRINOR_EXPECT_SEPARATOR").at(0)));
        QVERIFY(ConfigHome.isValid() && ConfigHomeSet);
        // Guards the user's own settings: cleanup() removes a whole group, and Qt Test runs no
        // test function once initTestCase has failed.
        QVERIFY(trinor::UserSettings()->fileName().startsWith(ConfigHome.path() + u'/'));
    }

    void init() { boxes = std::make_unique<ModalAnswerer>(); }

    void cleanup()
    {
        // The form goes first, so that the answerer is still there while the form is being
        // destroyed.
        form.reset();
        boxes.reset();
        trinor::UserSettings()->remove(QStringLiteral("DesignCheck"));
    }

    // Each figure's caption on its label, which leads to it, and for a screen reader.
    void every_field_says_what_it_holds()
    {
        open(std::nullopt);
        QCOMPARE(form->windowTitle(), QStringLiteral("Своя микросхема"));
        QCOMPARE(form->negative->text(), QStringLiteral("Отрицательный стабилизатор (как LM337)"));
        // `captions` and `keys` both begin with the name and then follow OwnChipFields(), so one
        // index serves for both in the loop below. A new entry has to be added to both in the same
        // position.
        QStringList captions{QStringLiteral("Название")};
        for (const auto& figure : trinor::check::OwnChipFields())
            captions << trinor::check::OwnChipCaption(figure);
        // Spelled out by hand, because the loop below takes its expected captions from
        // OwnChipCaption and would not notice a wrong one. mid(1, 6) skips the name and takes the
        // six figures after it.
        QCOMPARE(captions.mid(1, 6),
                 (QStringList{"Vref мин., В", "Vref тип., В", "Vref макс., В", "Iadj тип., мкА",
                              "Iadj макс., мкА", "Tj,max, °C"}));
        QStringList keys{QStringLiteral("name")};
        for (const auto& figure : trinor::check::OwnChipFields())
            keys << figure.key.toString();
        for (qsizetype i = 0; i < keys.size(); ++i) {
            QLineEdit* edit = field(keys[i]);
            const auto* label = form->findChild<QLabel*>(keys[i] + QStringLiteral("Label"));
            // The buddy is what lets a label lead the keyboard to its field.
            QVERIFY2(label && label->buddy() == edit, qPrintable(keys[i]));
            QCOMPARE(label->text(), captions[i] + u':');
            QCOMPARE(edit->accessibleName(), captions[i]);
            // Index 0 is the name, which is plain text and required, so it is not held to the "no
            // data" hint or to being a number field.
            if (i > 0) {
                QCOMPARE(edit->placeholderText(), QStringLiteral("нет данных"));
                QVERIFY(qobject_cast<TNumberEdit*>(edit));
            }
        }
    }

    // Both marks typed, the units the datasheet's: the model's amperes come back, and a field
    // left empty is a figure not given.
    void typed_figures_come_back_in_the_models_units()
    {
        open(std::nullopt);
        // With no chip kept there is nothing to remove, so the button isn't created at all and the
        // pointer is null.
        QVERIFY(!form->remove);
        typeLm317();
        QTest::mouseClick(form->save, Qt::LeftButton);
        // Checked before the result, so that a refusal fails here with the box's text and not
        // merely with a wrong dialog code.
        QVERIFY2(boxes->boxes.isEmpty(), qPrintable(seen()));
        QCOMPARE(form->result(), int(QDialog::Accepted));
        QVERIFY(!form->isVisible());
        QVERIFY(!form->Removed());
        QCOMPARE(Json(form->Chip()), Json(Lm317()));

        open(std::nullopt);
        // The spaces around the name must be gone from the chip: "  LM337  " comes back as
        // "LM337".
        type(QStringLiteral("name"), QStringLiteral("  LM337  "));
        type(QStringLiteral("vrefTyp"), QStringLiteral("1.25"));
        form->negative->setFocus();
        QTest::keyClick(form->negative, Qt::Key_Space);
        QTest::keyClick(field(QStringLiteral("vrefTyp")), Qt::Key_Return);  // «Сохранить»
        QCOMPARE(form->result(), int(QDialog::Accepted));
        // Starts from a default chip with only three members set: every figure left empty in the
        // form must equal a figure never set.
        OwnChip expected;
        expected.name = "LM337";
        expected.negative = true;
        expected.vrefTyp = 1.25;
        QCOMPARE(Json(form->Chip()), Json(expected));
    }

    void a_wrong_figure_is_named_and_the_form_stays_open_data()
    {
        QTest::addColumn<QStringList>("typed");  // "field=text", over the LM317's
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");

        // Each row changes a form otherwise filled with the LM317's figures, so the changed field
        // is the only cause of the refusal. Here 7 lies above the upper limit of 5 V.
        QTest::newRow("Vref 7") << QStringList{"vrefMax=7"}
                                << "Vref макс.: вне пределов от 0,5 до 5~В."
                                << "vrefMax";
        // Two spaces rather than nothing: a blank name counts as not given.
        QTest::newRow("no name") << QStringList{"name=  "} << "Название: не задано."
                                 << "name";
        QTest::newRow("Iadj below zero") << QStringList{"iadjTyp=-5"} << "Iadj тип.: меньше нуля."
                                         << "iadjTyp";
        // An exponent begun but not finished can be typed, so it has to be caught on saving.
        QTest::newRow("no number") << QStringList{"vrefTyp=1e"} << "Vref тип.: не число."
                                   << "vrefTyp";
        // One above the limit of 10000, with the limit named in milliamperes, the unit of the
        // field, not the model's amperes.
        QTest::newRow("minimum load in milliamperes")
            << QStringList{"minimumLoadMaximum=10001"}
            << "Минимальный ток нагрузки макс.: больше 10000~мА."
            << "minimumLoadMaximum";
        // The typical value is emptied so that only the two ends can disagree: 1.31 typed as the
        // least against the 1.3 already there as the greatest.
        QTest::newRow("Vref ends crossed")
            << QStringList{"vrefTyp=", "vrefMin=1,31"} << "Vref: наименьшее больше наибольшего."
            << "vrefMin";
        // The first point stays at 15 V from Typed, so a second point at 10 V comes before it.
        QTest::newRow("second point nearer") << QStringList{"limitDifference2=10"}
                                             << "Разность во второй точке: не больше, чем в первой."
                                             << "limitDifference2";
    }

    void a_wrong_figure_is_named_and_the_form_stays_open()
    {
        QFETCH(QStringList, typed);
        QFETCH(QString, message);
        QFETCH(QString, focus);

        open(std::nullopt);
        typeLm317();
        // Everything before the first "=" is the field's key and everything after it the text,
        // which may be empty.
        for (const QString& entry : typed)
            type(entry.section(u'=', 0, 0), entry.section(u'=', 1));
        QTest::mouseClick(form->save, Qt::LeftButton);
        QVERIFY2(boxes->sawOnly(trinor::ApplicationTitle(), QMessageBox::Warning, Shown(message)),
                 qPrintable(seen()));
        QVERIFY(form->isVisible());
        // Rejected is also the code of a dialog that has not finished; together with the form
        // still being visible it shows that saving did not go through.
        QCOMPARE(form->result(), int(QDialog::Rejected));
        QCOMPARE(form->focusWidget(), field(focus));
        // The whole text is selected, so the user's next key replaces the wrong figure.
        QCOMPARE(field(focus)->selectedText(), field(focus)->text());

        // Mended, it is taken.
        for (const QString& entry : typed) {
            const QString key = entry.section(u'=', 0, 0);
            type(key, key == u"name" ? QString::fromStdString(Lm317().name) : typedFor(key));
        }
        QTest::mouseClick(form->save, Qt::LeftButton);
        // Still the one box from the first attempt: the second saving raised none.
        QCOMPARE(boxes->boxes.size(), 1);
        QCOMPARE(form->result(), int(QDialog::Accepted));
        QCOMPARE(Json(form->Chip()), Json(Lm317()));
    }

    // Shown in the datasheet's units; saved untouched it is the same chip; «Удалить» says so,
    // «Отмена» changes nothing.
    void a_kept_chip_is_shown_and_can_be_removed()
    {
        // Made negative so that the check box has a state to restore; a default chip would leave
        // it clear either way.
        OwnChip kept = Lm317();
        kept.negative = true;
        open(kept);
        QCOMPARE(field(QStringLiteral("name"))->text(), QString::fromStdString(kept.name));
        QVERIFY(form->negative->isChecked());
        // Typed mixes both decimal marks on purpose, while the form shows just one. The texts are
        // brought to the comma, as in the expected messages, before Shown is applied.
        for (const auto& [key, text] : Typed)
            QCOMPARE(field(key)->text(), Shown(QString(text).replace(u'.', u',')));
        QCOMPARE(field(QStringLiteral("thetaJC"))->text(), QString());
        QTest::mouseClick(form->save, Qt::LeftButton);
        QCOMPARE(form->result(), int(QDialog::Accepted));
        // Turning the figures into the datasheet's units for display and back on saving must not
        // alter them.
        QCOMPARE(Json(form->Chip()), Json(kept));

        open(kept);
        QVERIFY(form->remove && form->remove->isVisible());
        QCOMPARE(form->remove->text(), QStringLiteral("Удалить"));
        QTest::mouseClick(form->remove, Qt::LeftButton);
        // Removing ends the dialog with the same code as saving, so a caller must ask Removed()
        // before it takes Chip().
        QCOMPARE(form->result(), int(QDialog::Accepted));
        QVERIFY(form->Removed());

        open(kept);
        // A figure that saving would refuse: cancelling must not check it, hence no box at the
        // end.
        type(QStringLiteral("vrefMax"), QStringLiteral("7"));
        QTest::mouseClick(form->cancel, Qt::LeftButton);
        QCOMPARE(form->result(), int(QDialog::Rejected));
        QVERIFY(!form->Removed());
        QVERIFY2(boxes->boxes.isEmpty(), qPrintable(seen()));
    }

    // Typed, kept as compact JSON under its key, read back into a new form; removed, gone.
    void a_saved_chip_is_kept_in_the_settings()
    {
        // Filled beforehand to prove that StoredOwnChip clears it. No chip with an empty fault
        // means that nothing is kept; no chip with a text means that something is kept but can't
        // be taken.
        QString fault = QStringLiteral("left from before");
        QVERIFY(!trinor::StoredOwnChip(&fault));
        QVERIFY(fault.isEmpty());

        open(std::nullopt);
        typeLm317();
        QTest::mouseClick(form->save, Qt::LeftButton);
        QCOMPARE(form->result(), int(QDialog::Accepted));
        trinor::StoreOwnChip(form->Chip());
        QCOMPARE(trinor::UserSettings()->value(QLatin1String(trinor::OwnChipKey)).toString(),
                 Json(Lm317()));

        const std::optional<OwnChip> stored = trinor::StoredOwnChip(&fault);
        QVERIFY2(stored, qPrintable(fault));
        QVERIFY(fault.isEmpty());
        QCOMPARE(Json(*stored), Json(Lm317()));
        open(stored);
        for (const auto& [key, text] : Typed)
            QCOMPARE(field(key)->text(), Shown(QString(text).replace(u'.', u',')));

        trinor::StoreOwnChip(std::nullopt);
        // Storing nullopt must take the key itself away, not leave an empty value under it.
        QVERIFY(!trinor::UserSettings()->contains(QLatin1String(trinor::OwnChipKey)));
        QVERIFY(!trinor::StoredOwnChip(&fault));
        QVERIFY(fault.isEmpty());
    }

    void a_kept_text_that_cannot_be_taken_is_reported_data()
    {
        // A QVariant, not a QString, because one row puts a list where the text is expected.
        QTest::addColumn<QVariant>("text");
        QTest::addColumn<QString>("why");

        // The closing brace is left out, so the text can't be parsed.
        QTest::newRow("not JSON") << QVariant(QStringLiteral(R"({"name":"A")"))
                                  << "запись в настройках не является объектом JSON";
        QTest::newRow("a list") << QVariant(QStringList{"A", "B"})
                                << "запись в настройках не является объектом JSON";
        // An unknown member is refused by name, not passed over.
        QTest::newRow("a member unknown")
            << QVariant(QStringLiteral(R"({"name":"A","vref":1})")) << "лишнее поле «vref»";
        // The same limits hold for a kept chip as for a typed one. The reason has no full stop, as
        // it is set in brackets inside the message.
        QTest::newRow("a figure the check refuses")
            << QVariant(QStringLiteral(R"({"name":"A","vrefMax":7})"))
            << "Vref макс.: вне пределов от 0,5 до 5~В";
    }

    void a_kept_text_that_cannot_be_taken_is_reported()
    {
        QFETCH(QVariant, text);
        QFETCH(QString, why);

        // Written straight to the settings, past StoreOwnChip, which takes only a chip and could
        // not leave such a text.
        trinor::UserSettings()->setValue(QLatin1String(trinor::OwnChipKey), text);
        QString fault;
        QVERIFY(!trinor::StoredOwnChip(&fault));
        QCOMPARE(fault, Shown(QStringLiteral("Своя микросхема из прошлого запуска не "
                                             "восстановлена (%1).")
                                  .arg(why)));
    }

    // Every caption, field and button at least as large as it asks, at any scale; at 1x the
    // form fits a 1366 x 768 screen with room for a title bar and a panel.
    void fits_a_small_screen_without_clipping()
    {
        // Opened with a chip so that the button for removing it is there to be measured too.
        open(Lm317());
        for (QWidget* widget : form->findChildren<QWidget*>()) {
            if (!widget->isVisible())
                continue;
            // The height a wrapping label needs depends on the width it was given, so it is asked
            // for that width; the 0 leaves its width unchecked.
            auto* label = qobject_cast<QLabel*>(widget);
            const QSize least = label && label->wordWrap()
                                    ? QSize(0, label->heightForWidth(label->width()))
                                    : widget->minimumSizeHint();
            QVERIFY2(widget->width() >= least.width() && widget->height() >= least.height(),
                     qPrintable(QStringLiteral("%1 %2: %3 x %4, needs %5 x %6")
                                    .arg(widget->objectName(), widget->metaObject()->className())
                                    .arg(widget->width())
                                    .arg(widget->height())
                                    .arg(least.width())
                                    .arg(least.height())));
            // Without wrapping, text wider than the label is cut, so the label must have the full
            // width it prefers, not just its minimum.
            if (label && !label->wordWrap())
                QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->text()));
        }
        // Whatever the scale, the form stays on the screen and its buttons within reach; the
        // figures scroll when the screen is too small for them.
        const QRect room = form->screen()->availableGeometry();
        QVERIFY2(form->width() <= room.width() && form->height() <= room.height(),
                 qPrintable(QStringLiteral("%1 x %2 on %3 x %4")
                                .arg(form->width())
                                .arg(form->height())
                                .arg(room.width())
                                .arg(room.height())));
        // The button may lie inside nested widgets, so its corner is mapped to the form's
        // coordinates before the two rectangles are compared.
        const QRect save(form->save->mapTo(form.get(), QPoint(0, 0)), form->save->size());
        QVERIFY(form->rect().contains(save));
        // The limit of 700 leaves 68 of the 768 pixels for the title bar and the panel. It is
        // tested only unscaled, since at other ratios a logical pixel is not a screen pixel.
        if (form->devicePixelRatio() == 1)
            QVERIFY2(form->width() <= 1366 && form->height() <= 700,
                     qPrintable(QStringLiteral("%1 x %2").arg(form->width()).arg(form->height())));
    }
};

QTEST_MAIN(OwnChipFormTest)
#include "test_own_chip_form.moc"
