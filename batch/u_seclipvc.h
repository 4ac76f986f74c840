#pragma once
// " Clienti - Preparazione per variazione condizioni di vendita": the
// customers' sales conditions whose price differs from a price list,
// customer by customer; confirming a customer schedules the list price
// from the change date (lib/ripristini/condizioni_vendita.h), and for each
// customer the form makes the documents that tell it: the list printed or
// as a PDF, a workbook from its template and an e-mail with both.

#include "batch/lavoro_base.h"
#include "platform/ui/widgets_fwd.h"

#include <QString>

#include <memory>

namespace vorn {

class Selezione_partner;
class Tabella;

class TFM_SECLIPVC : public Lavoro_base
{
public:
    explicit TFM_SECLIPVC(QWidget *owner);
    ~TFM_SECLIPVC() override;

    void Azzera_variabili() override;
    // F10: the list.
    void Lavoro(int tag) override;
    void TB_CONFClick() { Esegui(0); }
    void TB_AGGIORNAClick();
    void TB_STAMPAClick() { Eseguelalista(true); }
    // The list printed (stampa) or made into the customer's PDF; the PDF's
    // full name, empty when none was made.
    QString Eseguelalista(bool stampa);
    void TB_EMAILClick();
    // The customer's workbook; its full name, empty when none was made.
    QString File_Excel();
    void TB_EXCELClick() { File_Excel(); }
    void TB_CARTELLAClick();
    void Image6DblClick();
    // The list's layout when the models area has no template.
    static QByteArray Layout_interno();

    Selezione_partner &Pannello() { return *m_pannello; }
    Tabella &Clienti_lista();  // _CLVCV
    Tabella &Articoli_lista(); // _VACOVE
    bool Lista_in_vista() const;
    // The documents' folder of the change date and the customer's file stem.
    QString Cartella_file() const;
    QString Radice_file() const;

    ui::ComboBox *CB_LISTINO = nullptr;
    ui::DateEdit *ME_DATACOM = nullptr;
    ui::ToolButton *Image6 = nullptr;
    ui::WorkGrid *DBG_LIS = nullptr, *DBG_ART = nullptr;
    ui::ToolButton *TB_LISTA = nullptr, *TB_EMAIL = nullptr, *TB_AGGIORNA = nullptr, *TB_EXCEL = nullptr,
                   *TB_CARTELLA = nullptr;

protected:
    bool formShow() override;
    void enterEdit(QWidget *w) override;
    void exitEdit(QWidget *w) override;
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    std::unique_ptr<Selezione_partner> m_pannello;

    void Costruisci_griglie();
    bool Costruisci_lista();
    void Mostra_lista(bool lista);
    void _CLVCVAfterScroll();
    bool Griglia_tasto(QKeyEvent *e);
};

extern TFM_SECLIPVC *FM_SECLIPVC;

} // namespace vorn
