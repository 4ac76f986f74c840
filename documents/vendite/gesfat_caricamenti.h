#pragma once
// The invoice's loading tools: the "Ordini" page (F5 " F5 - Ordini"), the
// quotes (F12 " F12 - Preventivi"), the board, clipboard and terminal rows
// (Ctrl+I, Ctrl+W, Ctrl+F in the lines) and the charge rows of the articles
// (" F8 - Costo Trasporto, Cobat ....") and, on a new deferred invoice,
// the lines of the customer's transport documents (" DDT"). The rows are made by the library's
// loading routines on the invoice's own line routines
// (righe_caricamento_fattura.h); this part holds the buttons, the page, the
// header questions and the list of the orders drawn into the invoice, whose
// header records stay locked until the invoice is saved or cleared.

#include "platform/ui/widgets_fwd.h"

#include <QString>

#include <memory>

class QKeyEvent;
class QWidget;
class QPushButton;

namespace vorn {

class Ordini_fattura;
class Pagina_ordini;
class Tabella;
class TFM_GESFAT;
struct Stato_prelievo;

class Caricamenti_fattura
{
public:
    explicit Caricamenti_fattura(TFM_GESFAT &f);
    ~Caricamenti_fattura();

    ui::ToolButton *TB_ORDINI = nullptr, *TB_OFFERTE = nullptr, *TB_COSTI = nullptr, *TB_DDT = nullptr;
    Pagina_ordini *Pagina() const { return m_pagina; }
    QWidget *dxTS_ORDINE = nullptr;
    // Ordini_bloccati: one entry per order drawn into the invoice.
    QString Ordini_bloccati;
    // The order tables the list's locks are held on (also the open-orders
    // page's).
    Ordini_fattura &Ordini();

    // With the form's tables: the pick-up buffer _ORDFAT.
    bool Crea();
    void Leggi_opzioni();
    // A new invoice: the page forgets its order, every order lock goes.
    void Azzera();
    // A stored invoice loaded: the orders of its lines, locked; false when
    // another workstation holds one (told).
    bool Caricato();
    // Around a save or a deletion, which update the orders under their own
    // locks: the order locks let go, and taken again when the invoice stays.
    void Rilascia_ordini();
    void Riprendi_ordini();
    // Keys of the lines and of the order page; true when consumed.
    bool Tasto(QWidget *w, QKeyEvent *e);

    void TB_ORDINIClick();
    void TB_OFFERTEClick();
    void TB_COSTIClick();
    // A transport document of the customer chosen from the list: its lines
    // into a new deferred invoice.
    void TB_DDTClick();
    // Ctrl+I a board, Ctrl+W the clipboard, Ctrl+F the terminal's file.
    // chiedi: the clipboard's confirmation question.
    bool Importa_righe(int tasto, bool chiedi = true);

private:
    Stato_prelievo Stato() const;
    bool Testata_esistente(Tabella &o, const char *documento);
    bool Confronta_testata(Tabella &o);
    // The referent comes from an order, a quote leaves it empty.
    void Applica_testata(Tabella &o, bool pagamento, bool referente);
    void Fine_righe();
    bool Libero() const;

    TFM_GESFAT &f;
    std::unique_ptr<Ordini_fattura> m_ordini;
    Pagina_ordini *m_pagina = nullptr;
    bool m_offcon = false, m_lotto_da_ordine = false, m_lotto_da_preventivo = false;
};

} // namespace vorn
