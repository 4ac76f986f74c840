#pragma once
// " Lista Imballi": the returnable-packaging types of a range of codes or
// of descriptions printed with their customer stock at the start of the
// year and now and their sale price; the print-only list of the frame.

#include "platform/ui/widgets_fwd.h"
#include "selezioni/lista_stampa.h"

#include <memory>

namespace vorn {

class TFM_SSIMBLIS : public Lista_stampa
{
public:
    explicit TFM_SSIMBLIS(QWidget *owner);
    ~TFM_SSIMBLIS() override;

    void Azzera_variabili() override;
    void CB_TIPOORDChange();
    // The lookup list of one end of the range (true: the upper one).
    void BTR_CODICEClick(bool fine);

    QComboBox *CB_TIPOORD = nullptr;
    ui::CodeEdit *ED_CODICEINI = nullptr, *ED_CODICEFIN = nullptr;
    ui::LookupButton *BTR_CODICEINI = nullptr, *BTR_CODICEFIN = nullptr;

protected:
    void Uscita_campo(QWidget *w, bool cambiato) override;
    void Istruzione(QString &sql, std::vector<SqlValue> &valori) const override;
    std::vector<std::pair<QString, QString>> Etichette() const override;
    int Tag() const override;
    std::unique_ptr<report::Pipeline> Pipeline_designer() override;

private:
    bool Per_codice() const;
    std::unique_ptr<Tabella> m_catalogo, m_imballi;
};

extern TFM_SSIMBLIS *FM_SSIMBLIS;

} // namespace vorn
