#pragma once
// TFM_GESFAT: the customer's forms and side views. The buttons of the
// customer panel that open the customer form on a new or the current
// customer and take it back; the double click on the overdue figures
// (the statement of account); the clicks on the stock, committed, ordered
// and available figures of the current line (the article's card and the
// summaries of its orders); " Abilita", which lifts the user's save and
// delete prohibitions for the invoice on screen.

#include "platform/ui/widgets_fwd.h"

#include <QString>

#include <functional>

class QLabel;
class QWidget;

namespace vorn {

class TFM_GESFAT;

class Cliente_gesfat
{
public:
    explicit Cliente_gesfat(TFM_GESFAT &form);

    ui::ToolButton *BTR_NEWCLI = nullptr, *BTR_MODCLI = nullptr, *TB_ABILITA = nullptr;
    ui::ToolButton *JvImageSquare36 = nullptr; // the customer picture: strict VAT number check
    // The user's rights on stored invoices: 0 allowed, 1 forbidden, 2
    // released for the invoice on screen by " Abilita".
    int Tag_salva = 0, Tag_elimina = 0;

    // The main menu's hand-overs: the customer form on a record (-1 a new
    // one) giving back the record saved (0 none); the statement of
    // account; the article's card (deposit and customer 0 for all); the
    // committed (1) or ordered (2) quantities of an article.
    std::function<int(int record)> Apri_cliente;
    std::function<void(int mmcc, int ssss)> Apri_estratto_conto;
    std::function<void(const QString &codice, int deposito, int mmcc, int ssss)> Apri_scheda_articolo;
    std::function<void(const QString &codice, const QString &tipo, int genere)> Apri_riepilogo;

    // The rights read from the options file.
    void Diritti(bool salva_negato, bool elimina_negato);
    // A new invoice: the rights released go back to forbidden.
    void Azzera();
    // A stored invoice on screen: save, mail, delete and " Abilita".
    void Pulsanti_caricato();
    // The tool bar of the page shown: the lines page has no picking list,
    // reprint or " Abilita".
    void Pagina(QWidget *pagina);

    void BTR_NEWMODCLIClick(bool nuovo);
    void TB_ABILITAClick();
    void LB_D_SCADUTODblClick();
    // Clicks on the current line's figures.
    void IMPARTClick();
    void ORDARTClick();
    void CAMARTClick();
    void ARTSTAMOVClick(bool totale);
    void CLIARTSTAMOVClick();

private:
    void Figura_cliccabile(QLabel *valore, const std::function<void()> &azione);
    bool Riga_articolo(QString &codice, QString &tipo);
    void Riepilogo(int genere);
    void Applica_diritti();
    TFM_GESFAT &f;
};

} // namespace vorn
