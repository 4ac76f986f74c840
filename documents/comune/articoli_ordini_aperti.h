#pragma once
// The " Articoli in ordine" page of a document form (stock movement,
// transport document, invoice): every open line of every open order of
// the document's party on one page (DBG_ART over the work table of
// articoli_in_ordine.h), a quantity typed on each order line, F9 taking
// them into the document after each order's heading, " Abbandona" dropping
// the choice. The orders listed stay locked while the page is in use; those
// taken stay locked with the document. The form supplies its document, its
// order tables and its state through the bindings.

#include "platform/ui/widgets_fwd.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QKeyEvent;
class QPushButton;

namespace vorn {

class Documento_prelievo_ordini;
class Tabella;
struct Stato_prelievo;
struct Tabelle_ordine;

struct Legami_articoli_ordine
{
    // The document the rows go into (a fresh view each time).
    std::function<std::unique_ptr<Documento_prelievo_ordini>()> documento;
    // The order tables whose headers are locked (the ones the document's
    // save writes through).
    std::function<Tabelle_ordine()> ordini;
    std::function<Tabella *()> depositi; // null: no deposit figures
    std::function<Stato_prelievo()> stato;
    std::function<QString &()> ordini_presi; // the document's list of taken orders
    std::function<QString()> ordini_esclusi; // further orders already in the document
    std::function<int()> mmcc, ssss;         // the party
    std::function<bool()> lotto_da_ordine;   // option LOTTODAORDINE
    bool rifiuta_non_disponibile = true;     // an article the stock check refuses gets 0
    int pannello_selezione = 0;              // status panel of " Selezione dati in corso"
    // Nothing to list: the orders the run locked stay locked until the
    // document is reset (false: let go at once).
    bool tieni_bloccati = false;
    // The form's own stock check of an article and quantity (with its
    // messages), where it differs from the causal's with the deposit.
    std::function<bool(uint32_t articolo, double qta)> disponibile;
    std::function<void()> chiusa; // back to the lines (after F9 or " Abbandona")
};

class Pagina_articoli_ordine : public QWidget
{
public:
    // file: the work table's name in Area_comune_2 (_ARTXORD, _ARTXOR1 ...).
    Pagina_articoli_ordine(const QString &file, Legami_articoli_ordine legami, ui::StatusBar *barra,
                           QWidget *parent = nullptr);
    ~Pagina_articoli_ordine() override;

    ui::WorkGrid *DBG_ART = nullptr;
    QPushButton *TB_GENORD = nullptr, *TB_ORDORD = nullptr, *TB_ESCEORD = nullptr;

    Tabella &Articoli();
    // The page added to the form's pages, hidden: entered only through
    // Mostra, left only by F9 or " Abbandona" while laterale is on.
    void Aggancia(ui::PageControl *pagine, const bool &laterale);
    // TB_ARTINORD: the question, then the list; true when it has rows (the
    // form then shows the page with Mostra).
    bool Elenca();
    // The page shown (laterale: the form's side-page flag); the document's
    // own buttons in nascosti are hidden while it is, and come back with
    // Nascondi.
    void Mostra(ui::PageControl *pagine, bool &laterale, const std::vector<QWidget *> &nascosti = {});
    void Nascondi(ui::PageControl *pagine, bool &laterale);
    bool Aperta() const;

    void TB_GENORDClick();
    void TB_ORDORDClick();
    void TB_ESCEORDClick();
    // The grid's keys; true when consumed.
    bool Tasto(QKeyEvent *e);
    // The form's reset: the list closed, its locks forgotten (the reset
    // itself releases the order locks).
    void Azzera();
    // The same, the page hidden first when it is open.
    void Azzera(ui::PageControl *pagine, bool &laterale);
    // After F9 or " Abbandona": the page hidden, corpo (the lines) shown.
    void Chiudi(ui::PageControl *pagine, QWidget *corpo, bool &laterale);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    bool Disponibile(double qta);
    void Mostra_progresso(int n);
    void Rimetti_schede(ui::PageControl *pagine); // the data and lines tabs back
    // Enter or a double click on "residuo": the whole residual, then the
    // next row.
    void Prendi_residuo();
    Tabelle_ordine Ordini();

    struct Dati;
    std::unique_ptr<Dati> d;
    Legami_articoli_ordine m_legami;
    ui::StatusBar *m_barra = nullptr;
};

} // namespace vorn
