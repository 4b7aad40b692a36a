#pragma once
// The evaluation window: the letter counts of the main window's input and output texts, as two
// bar charts (page "Gyakoriság") and as two tables that sort by a clicked count column (page
// "Egyebek"). The main window's evaluation menu fills it (TFoForm::miBetugyakorisagClick and
// miEgyebekClick, FoFormKiertekeles.cpp); it reaches the main window through FoForm to read the
// texts and to set the evaluation menu's items.

#include <QWidget>
#include <memory>

namespace Ui {
class TKiertekelesForm;
}

class TKiertekelesForm final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TKiertekelesForm)
public:
    explicit TKiertekelesForm(QWidget* parent = nullptr);
    ~TKiertekelesForm() override;

private:
    std::unique_ptr<Ui::TKiertekelesForm> ui;
};

extern TKiertekelesForm* KiertekelesForm;
