/*
 * Checks how ColorDialog hands its colour and its sixteen custom colours to a dialog service and
 * what it keeps from each run. Fake services stand in for the real dialog and record what every
 * run was opened with, so no window has to be operated. The last test leaves ColorDialog aside and
 * works on Qt's own custom colours, which the whole application shares, through the static
 * functions of QtColorDialogService.
 */
#include "support/fakes.h"
#include "ui/widgets/color_dialog.h"

#include <QColorDialog>
#include <QTest>
#include <QWidget>

namespace {

// A dialog in which the operator defines one custom colour at the first free slot per run,
// and which remembers the custom colours each run opened with.
class DefiningColorDialog final : public ColorDialogService
{
public:
    // One entry per run, copied before that run defines anything.
    QList<QList<QColor>> openedWith;
    // Taken from the front, one per run, by whichever dialog runs next; once it is empty, a run
    // defines nothing.
    QList<QColor> toDefine;

    bool run(QWidget *, QColor &, QList<QColor> &customColors) override
    {
        openedWith.append(customColors);
        if (!toDefine.isEmpty()) {
            // White counts as free. With no white left indexOf gives -1, and slot 0 is
            // overwritten.
            const int slot = int(customColors.indexOf(QColor(Qt::white)));
            customColors[slot < 0 ? 0 : slot] = toDefine.takeFirst();
        }
        // The run ends as a Cancel, yet the custom colours defined in it must survive in the
        // dialog.
        return false;
    }
};

QList<QColor> sixteen(const QColor &first, const QColor &rest)
{
    // A first slot unlike the rest lets a comparison notice colours that were shifted or
    // reordered.
    QList<QColor> colors(16, rest);
    colors[0] = first;
    return colors;
}

} // namespace

class TestColorDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void executeKeepsOrStoresTheColour_data()
    {
        QTest::addColumn<QColor>("choice"); // invalid: Cancel
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QColor>("after");

        QTest::newRow("OK with a new colour") << QColor(10, 20, 30) << true << QColor(10, 20, 30);
        QTest::newRow("OK with the same colour")
            << QColor(200, 100, 0) << true << QColor(200, 100, 0);
        QTest::newRow("Cancel") << QColor() << false << QColor(200, 100, 0);
    }

    void executeKeepsOrStoresTheColour()
    {
        QFETCH(QColor, choice);
        QFETCH(bool, accepted);
        QFETCH(QColor, after);

        ScriptedColorDialog service;
        service.choices.enqueue(choice);
        QWidget owner;
        ColorDialog dialog(&service, &owner);
        dialog.setColor(QColor(200, 100, 0));

        QCOMPARE(dialog.execute(), accepted);
        QCOMPARE(service.preselected, QList<QColor> { QColor(200, 100, 0) });
        QCOMPARE(dialog.color(), after);

        // The next run opens with the colour now current.
        dialog.execute();
        QCOMPARE(service.preselected.last(), after);
    }

    void systemColourOpensAsRgb()
    {
        ScriptedColorDialog service;
        QWidget owner;
        ColorDialog dialog(&service, &owner);
        dialog.setColor(QColor::fromHsv(120, 255, 255));
        dialog.execute();
        // Checked before first() is called, which must not be used on an empty list.
        QCOMPARE(service.preselected.size(), 1);
        // Handed over as RGB, not in the colour model it was set in.
        QCOMPARE(service.preselected.first(), service.preselected.first().toRgb());
        // Hue 120 at full saturation and value is pure green. QColor's comparison also looks at
        // the colour model, so an HSV colour would not equal this one.
        QCOMPARE(service.preselected.first(), QColor(0, 255, 0));
    }

    void eachDialogKeepsItsOwnCustomColours()
    {
        DefiningColorDialog service;
        QWidget owner;
        ColorDialog background(&service, &owner);
        ColorDialog digits(&service, &owner);
        QCOMPARE(background.customColors(), QList<QColor>(16, QColor(Qt::white)));

        // The runs alternate, so background gets red, digits blue, and background green. The
        // fourth run defines nothing and just shows what digits opens with.
        service.toDefine = { QColor(Qt::red), QColor(Qt::blue), QColor(Qt::green) };
        background.execute();
        digits.execute();
        background.execute();
        digits.execute();

        QCOMPARE(service.openedWith.size(), 4);
        QCOMPARE(service.openedWith[0], QList<QColor>(16, QColor(Qt::white)));
        QCOMPARE(service.openedWith[1], QList<QColor>(16, QColor(Qt::white)));
        QCOMPARE(service.openedWith[2], sixteen(Qt::red, Qt::white));
        QCOMPARE(service.openedWith[3], sixteen(Qt::blue, Qt::white));
        QList<QColor> both = sixteen(Qt::red, Qt::white);
        // Red already fills slot 0 on background's second run, so green lands in slot 1.
        both[1] = Qt::green;
        QCOMPARE(background.customColors(), both);
        QCOMPARE(digits.customColors(), sixteen(Qt::blue, Qt::white));
    }

    void toolkitCustomColoursAreSwappedInAndOut()
    {
        const QList<QColor> others = sixteen(QColor(1, 2, 3), QColor(9, 9, 9));
        const QList<QColor> mine = sixteen(QColor(200, 0, 0), QColor(0, 0, 200));
        QCOMPARE(QColorDialog::customCount(), 16);
        for (int i = 0; i < 16; ++i)
            QColorDialog::setCustomColor(i, others[i]);
        QCOMPARE(QtColorDialogService::sharedCustomColors(), others);

        // The swap installs the given colours and returns those it displaced, which the caller
        // needs for putting them back.
        const QList<QColor> replaced = QtColorDialogService::swapCustomColors(mine);
        QCOMPARE(replaced, others);
        QCOMPARE(QtColorDialogService::sharedCustomColors(), mine);
        // Read from Qt itself, to prove that the colours reached the real dialog's store.
        QCOMPARE(QColorDialog::customColor(0), QColor(200, 0, 0));

        // What the operator defined while the dialog was open comes back out.
        QColorDialog::setCustomColor(5, QColor(0, 255, 0));
        QList<QColor> defined = QtColorDialogService::swapCustomColors(replaced);
        QList<QColor> expected = mine;
        expected[5] = QColor(0, 255, 0);
        QCOMPARE(defined, expected);
        QCOMPARE(QtColorDialogService::sharedCustomColors(), others);
    }
};

QTEST_MAIN(TestColorDialog)
#include "tst_color_dialog.moc"
