#pragma once
// The information box: the program's title with its revision and an OK
// button; Enter and Esc close it too.

#include "platform/ui/form.h"

class QLabel;

namespace vorn {

class TFM_ABOUT : public ui::FunctionForm
{
public:
    explicit TFM_ABOUT(QWidget *owner = nullptr);
    QLabel *LB_TITOLO = nullptr;

protected:
    bool formShow() override;
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
};

extern TFM_ABOUT *FM_ABOUT;

} // namespace vorn
