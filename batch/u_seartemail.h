#pragma once
// The letters that tell customers marked "Cliente EAN" the new EAN codes of
// the articles invoiced to them this year or the last: the period and the
// article on the selection page, the customers and their rows built from
// the change log into two work tables, reviewed in the upper grid and sent
// one message per customer, each sent row marked in a journaled bracket.

#include "batch/lavoro_base.h"
#include "platform/ui/widgets_fwd.h"

#include <QString>

#include <memory>

class QLineEdit;
class QMenu;

namespace vorn {

class TFM_SEARTEMAIL : public Lavoro_base
{
public:
    explicit TFM_SEARTEMAIL(QWidget *owner);
    ~TFM_SEARTEMAIL() override;

    void Azzera_variabili() override;
    void Lavoro(int tag) override;
    void TB_ELABORAClick() { Esegui(0); }
    void TB_EMAILClick();
    void BTR_ARTICOLOClick();
    // The upper grid's handlers.
    void DBG_EMAColumnClick();
    void DBG_EMADblClick();
    void MENUEMAILPopup();
    void EMAIL_MENUClick(int voce);

    Tabella &Clienti_email(); // _EMAEAN
    Tabella &Righe_email();   // _FTWEAN
    bool Lista_in_vista() const;

    ui::DateEdit *ME_DATAINI = nullptr, *ME_DATAFIN = nullptr, *ME_DATAELAB = nullptr;
    ui::CodeEdit *ED_ARTICOLO = nullptr;
    ui::LookupButton *BTR_ARTICOLO = nullptr;
    ui::ComboBox *CB_CONFERMA = nullptr;
    QLineEdit *ED_OGGETTO = nullptr;
    ui::WorkGrid *DBG_EMA = nullptr, *DBG_LIS = nullptr;
    ui::ToolButton *TB_EMAIL = nullptr;
    QMenu *MENUEMAIL = nullptr;
    // Pause between two attempts of one message (tests shorten it).
    int Pausa_tentativi_ms = 200;

protected:
    void enterEdit(QWidget *w) override;
    void exitEdit(QWidget *w) override;
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;

private:
    struct Impl;
    std::unique_ptr<Impl> d;

    void Costruisci_griglie();
    bool Verifica_selezioni();
    bool Costruisci_liste();
    void Invio();
    bool Griglia_tasto(QKeyEvent *e);
    bool Imposta_indirizzo(uint32_t rec, const QString &indirizzo);
    bool Segna_inviata(uint32_t rec);
    void Riattacca();
};

extern TFM_SEARTEMAIL *FM_SEARTEMAIL;

} // namespace vorn
