// The Qt form of the Preferences dialog frm2: it shows the controls and reports its buttons;
// what the entries mean is decided in dialogs/dialogs.cpp.
#pragma once

#include <array>

#include <QDialog>

#include "dialogs/dialogs.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tobrix {

class PreferencesDialog : public QDialog {
public:
    PreferencesDialog(const PreferencesForm& controls, QWidget* parent = nullptr);

    // The controls as the user has left them.
    PreferencesForm entries() const;

    QCheckBox* pref_back = nullptr;
    QCheckBox* pref_2xne = nullptr;
    QLineEdit* pref_paus = nullptr;
    QLineEdit* pref_name = nullptr;
    QLineEdit* pref_gewn = nullptr;
    std::array<QRadioButton*, 4> pref_beg{};
    QPushButton* pref_ok = nullptr;
    QPushButton* pref_cc = nullptr;
};

}  // namespace tobrix
