#include "ui/settings_form.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace quorvel::ui {

TSettingsForm::TSettingsForm(QWidget* parent) : QWidget(parent, Qt::Window) {}

QString TSettingsForm::BoxText(quorvel::Field) const { return {}; }
void TSettingsForm::SetBoxText(quorvel::Field, const QString&) {}
int TSettingsForm::BoxTag(quorvel::Field) const { return 0; }
int TSettingsForm::TestIndex() const { return 0; }
void TSettingsForm::SetTestIndex(int) {}
void TSettingsForm::ShowAndActivate() { show(); raise(); activateWindow(); }
QLineEdit* TSettingsForm::PlainBox(quorvel::Field) const { return nullptr; }

}  // namespace quorvel::ui
