// The Qt form of the About dialog frm1: what Tobrix is, its version and the licences of what
// it ships.
#pragma once

#include <QDialog>

class QPushButton;

namespace tobrix {

class AboutDialog : public QDialog {
public:
    explicit AboutDialog(const QString& version, QWidget* parent = nullptr);

    QPushButton* about_ok = nullptr;
};

}  // namespace tobrix
