/*
 * Builds the whole About dialog in its constructor: a column of text labels above a single OK
 * button, whose click is handed to the free function about_ok_Click.
 */
#include "qt/about_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/messages.h"
#include "dialogs/dialogs.h"
#include "qt/qt_text.h"

namespace tobrix {

AboutDialog::AboutDialog(const QString& version, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(qtext(msg::about_title));

    auto* lbl1 = new QLabel(qtext(msg::about_name));
    QFont title = lbl1->font();
    title.setPointSize(title.pointSize() * 2);
    title.setBold(true);
    lbl1->setFont(title);
    auto* lbl2 = new QLabel(qtext(msg::about_version).arg(version));
    auto* lbl3 = new QLabel(qtext(msg::about_what));
    auto* lbl4 = new QLabel(qtext(msg::about_licence));
    auto* lbl5 = new QLabel(qtext(msg::about_libraries).arg(QString::fromLatin1(qVersion())));
    auto* lbl6 = new QLabel(qtext(msg::about_images));
    // These longer texts wrap because the dialog's width is fixed below, and the mouse can select
    // them for copying.
    for (QLabel* label : {lbl3, lbl4, lbl5, lbl6}) {
        label->setWordWrap(true);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }

    auto* buttons = new QDialogButtonBox;
    about_ok = buttons->addButton(qtext(msg::ok), QDialogButtonBox::AcceptRole);
    about_ok->setDefault(true);
    // The button box's accepted signal is connected to nothing here, so the click acts only
    // through this call.
    connect(about_ok, &QPushButton::clicked, this, [] { about_ok_Click(); });

    // The labels and the button box were made without a parent; adding them to this layout makes
    // them children of the dialog, which then deletes them.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbl1);
    layout->addWidget(lbl2);
    layout->addSpacing(8);
    for (QLabel* label : {lbl3, lbl4, lbl5, lbl6})
        layout->addWidget(label);
    layout->addWidget(buttons);
    setFixedWidth(420);
    about_ok->setFocus();
}

}  // namespace tobrix
