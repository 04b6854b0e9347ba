/*
 * Fills the widgets of a modal form from a PreferencesForm and turns them back into one when OK is
 * clicked. The constructor sets every control and connects the two buttons; entries() collects the
 * current state, which goes to pref_ok_Click. Numbers pass through as plain text both ways, so no
 * range is enforced here.
 */
#include "qt/preferences_dialog.h"
#include "base/messages.h"
#include "base/record.h"
#include "qt/qt_text.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tobrix {
namespace {

QString qstr(const std::string& text) { return QString::fromStdString(text); }

// As wide as six zeros in the box's own font, plus 16 pixels. It has no validator: letters or an
// empty text can be typed and reach entries() as they are.
QLineEdit* number_box(const std::string& value)
{
    auto* box = new QLineEdit(qstr(value));
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 16);
    return box;
}

// A number box with its range beside it, in the colour of a disabled text.
QLayout* with_hint(QLineEdit* box, QLabel* hint)
{
    hint->setEnabled(false);
    auto* row = new QHBoxLayout;
    row->addWidget(box);
    row->addWidget(hint);
    // The stretch takes the spare width, so the hint stays right beside its box.
    row->addStretch();
    return row;
}

// The stored name is padded to ten characters; the blanks at its end would only stand in
// the way of typing.
QString without_trailing_blanks(const std::string& name)
{
    QString text = qstr(name);
    // "Ada" padded with seven blanks becomes "Ada"; blanks inside a name stay. A name of blanks
    // only ends up empty, which stops the loop.
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

}  // namespace

// The controls are made without a parent. The layouts hand them to their group boxes and those to
// the dialog, which deletes them with itself; a control left out of the layouts would get no
// owner.
PreferencesDialog::PreferencesDialog(const PreferencesForm& controls, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(qtext(msg::preferences_title));

    auto* fr1 = new QGroupBox(qtext(msg::preferences_cribbage));
    pref_name = new QLineEdit(without_trailing_blanks(controls.pref_name));
    pref_name->setMaxLength(static_cast<int>(name_length));
    pref_gewn = number_box(controls.pref_gewn);
    pref_paus = number_box(controls.pref_paus);
    auto* lbl7 = new QLabel(qtext(msg::preferences_name));
    auto* lbl8 = new QLabel(qtext(msg::preferences_target));
    auto* lbl9 = new QLabel(qtext(msg::preferences_pause));
    lbl7->setBuddy(pref_name);
    lbl8->setBuddy(pref_gewn);
    lbl9->setBuddy(pref_paus);
    // The same text serves both ranges: the first arg fills the lower-numbered place, the second
    // the next.
    auto* lbl10 = new QLabel(qtext(msg::preferences_range).arg(min_target_score).arg(max_target_score));
    auto* lbl11 = new QLabel(qtext(msg::preferences_range).arg(min_pause_ms).arg(max_pause_ms));
    lbl10->setToolTip(qtext(msg::preferences_target_lead).arg(target_lead));
    auto* cribbage = new QFormLayout(fr1);
    cribbage->addRow(lbl7, pref_name);
    cribbage->addRow(lbl8, with_hint(pref_gewn, lbl10));
    cribbage->addRow(lbl9, with_hint(pref_paus, lbl11));

    auto* fr2 = new QGroupBox(qtext(msg::preferences_first_dealer));
    // The order is that of the indices in pref_beg: choosing the third button gives 0, 0, 1, 0 in
    // entries().
    const std::array<QString, 4> dealers = {
        qtext(msg::preferences_dealer_me), qtext(msg::preferences_dealer_computer),
        qtext(msg::preferences_dealer_random), qtext(msg::preferences_dealer_alternate)};
    auto* dealer = new QVBoxLayout(fr2);
    for (std::size_t i = 0; i < pref_beg.size(); ++i) {
        pref_beg[i] = new QRadioButton(dealers[i]);
        // Only the value 1 selects a button, while the check boxes below take any value but 0. The
        // common parent fr2 makes the buttons exclude each other.
        pref_beg[i]->setChecked(controls.pref_beg[i] == 1);
        dealer->addWidget(pref_beg[i]);
    }
    dealer->addStretch();

    auto* fr3 = new QGroupBox(qtext(msg::preferences_cards));
    pref_back = new QCheckBox(qtext(msg::preferences_back));
    pref_back->setChecked(controls.pref_back != 0);
    pref_2xne = new QCheckBox(qtext(msg::preferences_redeal_limit));
    pref_2xne->setChecked(controls.pref_2xne != 0);
    auto* cards = new QVBoxLayout(fr3);
    cards->addWidget(pref_back);
    cards->addWidget(pref_2xne);

    auto* buttons = new QDialogButtonBox;
    pref_ok = buttons->addButton(qtext(msg::ok), QDialogButtonBox::AcceptRole);
    pref_cc = buttons->addButton(qtext(msg::cancel), QDialogButtonBox::RejectRole);
    pref_ok->setDefault(true);
    // The clicks go straight to the handlers, not to accept() or reject(), so a click alone leaves
    // the form open until something closes it. Esc closes it without either handler.
    connect(pref_ok, &QPushButton::clicked, this, [this] { pref_ok_Click(entries()); });
    connect(pref_cc, &QPushButton::clicked, this, [] { pref_cc_Click(); });

    auto* upper = new QHBoxLayout;
    upper->addWidget(fr1, 3);
    upper->addWidget(fr2, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(upper);
    layout->addWidget(fr3);
    layout->addWidget(buttons);
    // Holds the dialog at its layout's preferred size, so it can't be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    pref_name->setFocus();
    pref_name->selectAll();
}

PreferencesForm PreferencesDialog::entries() const
{
    PreferencesForm form;
    form.pref_back = pref_back->isChecked() ? 1 : 0;
    form.pref_2xne = pref_2xne->isChecked() ? 1 : 0;
    form.pref_paus = pref_paus->text().toStdString();
    // The name goes back as typed, without the padding removed for display.
    form.pref_name = pref_name->text().toStdString();
    form.pref_gewn = pref_gewn->text().toStdString();
    for (std::size_t i = 0; i < pref_beg.size(); ++i)
        form.pref_beg[i] = pref_beg[i]->isChecked() ? 1 : 0;
    return form;
}

}  // namespace tobrix
