#pragma once
// The "Ordini" page of a document form (F5): one open order of the
// document's party is chosen, checked against the header and locked; its
// lines fill the pick-up buffer shown in DBG_ORD, where the user selects
// rows, lowers quantities, marks residuals for elimination (Del) and sorts
// (F8); F9 takes the selected rows into the document and removes the marked
// residuals from the order, Esc gives the order up. The rows themselves are
// made by the library (prelievo_ordini.h); the form supplies its document
// and its header through the bindings.

#include "platform/ui/widgets_fwd.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

class QKeyEvent;
class QLabel;
class QPushButton;

namespace vorn {

class Documento_prelievo_ordini;
class Tabella;
struct Causale_prelievo;
struct Stato_prelievo;

// A column of the pick-up grid DBG_ORD ("DBG_ORD" + field), read-only
// except the quantity to take.
ui::GridColumn Colonna_ordini(const char *campo, const char *titolo, int larghezza, char tipo = 'C', int dec = 0);

// The "Ordini" grid of a sales document: the tick and the quantity to take,
// the article, its VAT code, the ordered and delivered quantities, the
// discounts, the commission, colour and size, the lot; the record keys
// hidden. The frame follows the description (telaio_in_articolo) or the
// amount.
void Colonne_ordini_documento(ui::WorkGrid &g, bool telaio_in_articolo);

struct Legami_pagina_ordini
{
    // The pick-up buffer when the document keeps its own (else the page
    // makes it).
    std::function<Tabella &()> buffer;
    // The document the rows go into (a fresh view each time).
    std::function<std::unique_ptr<Documento_prelievo_ordini>()> documento;
    std::function<Stato_prelievo()> stato;
    std::function<bool()> caricato;                                    // a stored document is being changed
    std::function<QString &()> ordini_presi;                           // the document's list of taken orders
    std::function<int()> mmcc, ssss;                                   // the party
    std::function<bool()> lotto_da_ordine;                             // option LOTTODAORDINE
    std::function<QString()> esenzione;                                // the document's VAT exemption
    std::function<bool(Tabella &testata, bool primo)> accetta_testata; // header compared; false stops
    std::function<void(Tabella &testata)> applica_testata;             // the first order's conditions
    std::function<void()> chiusa;                                      // the page is done: back to the lines
    std::function<QString()> stato_uscita;                             // status text of the lines page
    // The page puts its own status texts up when it is shown after a pick
    // (a movement's pick ends on the texts it found).
    bool testi_pagina = true;
};

class Pagina_ordini : public QWidget
{
public:
    // buffer: the pick-up buffer's name (_ORDMAG, _ORDBOL), made in
    // Area_comune_2 by Crea().
    Pagina_ordini(const QString &buffer, Legami_pagina_ordini legami, ui::StatusBar *barra, QWidget *parent = nullptr);
    ~Pagina_ordini() override;

    QLabel *PN_ORDINT = nullptr, *PN_ORDRES = nullptr;
    ui::WorkGrid *DBG_ORD = nullptr;
    QPushButton *TB_ORD_PRE = nullptr, *TB_ORD_ESC = nullptr, *TB_ORD_SEL = nullptr, *TB_ORD_ART = nullptr,
                *TB_ORD_RES = nullptr;

    bool Crea();
    void Chiudi();
    Tabella &Buffer();

    // F5: true when an order was chosen, locked and loaded (the form then
    // shows the page).
    bool Scegli_ordine();
    uint32_t Ordine_scelto() const { return m_ordine; }
    bool Con_acconti() const { return m_acconti; }
    bool Aperta() const { return m_ordine != 0; }

    void TB_ORD_PREClick();
    void TB_ORD_ESCClick();
    void TB_ORD_SELClick();
    void TB_ORD_ARTClick();
    void TB_ORD_RESClick();
    // Space or Enter on the "S" column.
    void Seleziona_riga();
    // The grid's keys; true when consumed.
    bool Tasto(QWidget *w, QKeyEvent *e);
    // Leaving by a page change: with rows still to take, asks first; true
    // lets the page go (a new document gives the order back).
    bool Lascia();
    // The page shown in the form's page control, or taken away (laterale:
    // the form's side-page flag).
    void Mostra(ui::PageControl *pagine, bool &laterale);
    void Nascondi(ui::PageControl *pagine, bool &laterale);
    // A page change away from the page: false keeps it (focus back on the
    // grid); true lets it go, the page hidden once the change is done.
    bool Uscita_pagina(ui::PageControl *pagine, bool &laterale);
    // The form's reset: the page forgets its order (the reset itself
    // releases the order locks).
    void Azzera();

private:
    void Fine(bool rilascia);
    void Rilascia();
    bool A_riposo();
    Tabella &Testate();
    // The stock check of the buffer's current article line (article record
    // rec) for the document taking it under c; messaggi: its warnings shown;
    // rifiuto: its refusing mode (the stock switch) on.
    bool Disponibile(const Causale_prelievo &c, const Stato_prelievo &s, uint32_t rec, Tabella &tab_mag, bool messaggi,
                     bool rifiuto);

    struct Dati;
    std::unique_ptr<Dati> d;
    Legami_pagina_ordini m_legami;
    ui::StatusBar *m_barra = nullptr;
    uint32_t m_ordine = 0;
    bool m_cliente = true, m_acconti = false;
    int m_dettaglio_massimo = 0;
};

} // namespace vorn
