// The information panel under the transport document's lines: the current
// line's data, stock and deposits (the shared line panel), the running
// totals, and the figures that open the side views.

#include "documents/comune/doppio_clic.h"
#include "documents/comune/griglia_righe.h"
#include "documents/comune/pannello_riga.h"
#include "documents/vendite/u_gesddt.h"
#include "lib/archivi/archivi.h"
#include "lib/documenti/righe_documento.h"
#include "lib/vendite/ddt_documento.h"
#include "platform/ui/controls.h"
#include "platform/ui/page_control.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace vorn {

// Builds the labels below the grid, then refreshes them from whichever line is current. A cursor
// move in DBG_BOL, or entering the TS_CORPO page, runs _BOLMOVAfterScroll, which gathers the
// document's tables into one Riga_pannello, lets the shared panel fill the labels and keeps the
// deposit numbers it returns. The handlers that open side views rely on Riga_pannello_valida,
// which also puts the buffer on the current line, and then hand the article to a callback if one
// is set. Pannello_riga_attivo switches off the line part alone; the totals are still refreshed.
void TFM_GESDDT::Crea_pannello_riga()
{
    auto nuova = [](QWidget *padre, const char *nome, const char *testo = nullptr) {
        auto *l = new QLabel(padre);
        l->setObjectName(QString::fromLatin1(nome));
        if (testo)
            l->setText(QString::fromUtf8(testo));
        return l;
    };
    // The line: description, discounts, commission, locations, account, order.
    auto *dati = new QGridLayout;
    // Counts the pairs laid so far; voce turns it into a cell, three pairs a row, caption in the
    // even column and value in the odd one. The fifth call has n = 4 and lands on row 1, columns 2
    // and 3.
    int n = 0;
    auto voce = [&](const char *nome, const char *titolo) {
        dati->addWidget(new QLabel(QString::fromUtf8(titolo), TS_CORPO), n / 3, (n % 3) * 2);
        QLabel *l = nuova(TS_CORPO, nome);
        dati->addWidget(l, n / 3, (n % 3) * 2 + 1);
        ++n;
        return l;
    };
    LB_D_DESCRIZIONE = voce("LB_D_DESCRIZIONE", "DESCRIZIONE :");
    // The empty caption still takes its cell, so the pairs after it stay aligned.
    LB_D_ELIMINATO = voce("LB_D_ELIMINATO", "");
    LB_D_ORDINE = voce("LB_D_ORDINE", "Rif.nto ORDINE :");
    LB_D_SCONTI = voce("LB_D_SCONTI", "% Sconto 1-2-L  :");
    LB_D_SCONTOMEDIO = voce("LB_D_SCONTOMEDIO", "% Sconto Medio :");
    LB_D_PROVV = voce("LB_D_PROVV", "% Provvigione :");
    LB_D_UBICAZIONE = voce("LB_D_UBICAZIONE", "Ubicazione n. 1 :");
    LB_D_UBICAZIO_2 = voce("LB_D_UBICAZIO_2", "Ubicazione n. 2 :");
    LB_D_CLASCONTI = voce("LB_D_CLASCONTI", "Classe Sconto :");
    LB_D_MERCI = voce("LB_D_MERCI", "Codice Ricavi :");
    Pagina_corpo()->addLayout(dati);

    // Stock: the deposits, the total, committed, ordered, campaigns, available.
    PN_GIADEP = nuova(TS_CORPO, "PN_GIADEP");
    Pagina_corpo()->addWidget(PN_GIADEP);
    auto *scorte = new QGridLayout;
    auto cifra = [&](int colonna, const char *nome, const char *titolo, std::function<void()> clic) {
        QLabel *t = nuova(TS_CORPO, nullptr, titolo);
        // The caption takes the figure's name with another prefix: LB_D_GIATOT gets LB_T_GIATOT
        // above it.
        t->setObjectName(QString::fromLatin1(nome).replace(QStringLiteral("LB_D_"), QStringLiteral("LB_T_")));
        QLabel *l = nuova(TS_CORPO, nome);
        scorte->addWidget(t, 0, colonna);
        scorte->addWidget(l, 1, colonna);
        Al_clic(t, clic);
        Al_clic(l, clic);
        return l;
    };
    // The five deposits fill columns 0 to 4, which is why the cifra calls below start at 5. The
    // click passes i + 1, because ARTSTAMOVClick counts deposits from 1.
    for (int i = 0; i < 5; ++i) {
        LB_GIAATT[i] = nuova(TS_CORPO, ("LB_GIAATT_" + std::to_string(i + 1)).c_str());
        LB_D_GIAATT[i] = nuova(TS_CORPO, ("LB_D_GIAATT_" + std::to_string(i + 1)).c_str());
        scorte->addWidget(LB_GIAATT[i], 0, i);
        scorte->addWidget(LB_D_GIAATT[i], 1, i);
        for (QLabel *l : {LB_GIAATT[i], LB_D_GIAATT[i]})
            Al_clic(l, [this, i] { ARTSTAMOVClick(i + 1); });
    }
    LB_D_GIATOT = cifra(5, "LB_D_GIATOT", "Giacenza Totale", [this] { ARTSTAMOVClick(); });
    LB_D_IMPEGNATO = cifra(6, "LB_D_IMPEGNATO", "Impegnato", [this] { IMPARTClick(); });
    LB_D_ORDINATO = cifra(7, "LB_D_ORDINATO", "Ordinato", [this] { ORDARTClick(); });
    LB_D_QTACAM = cifra(8, "LB_D_QTACAM", "Campagne", [this] { CAMARTClick(); });
    PN_QTADIS = new QWidget(TS_CORPO);
    PN_QTADIS->setObjectName(QStringLiteral("PN_QTADIS"));
    // A plain child QWidget does not fill its own background by default, so a colour set in its
    // palette would not show without this.
    PN_QTADIS->setAutoFillBackground(true);
    auto *disponibile = new QVBoxLayout(PN_QTADIS);
    disponibile->setContentsMargins(2, 0, 2, 0);
    QLabel *titolo = nuova(PN_QTADIS, "LB_T_QTADIS", "Disponibilità");
    LB_D_QTADIS = nuova(PN_QTADIS, "LB_D_QTADIS");
    disponibile->addWidget(titolo);
    disponibile->addWidget(LB_D_QTADIS);
    // The caption and the figure open the article card with the document's party; the panel around
    // them, connected below, opens it without.
    for (QLabel *l : {titolo, LB_D_QTADIS})
        Al_clic(l, [this] { CLIARTSTAMOVClick(); });
    Al_clic(PN_QTADIS, [this] { ARTSTAMOVClick(); });
    // Spans both rows, because the panel stacks its own caption and figure.
    scorte->addWidget(PN_QTADIS, 0, 9, 2, 1);
    Pagina_corpo()->addLayout(scorte);

    // The running totals.
    auto *totali = new QHBoxLayout;
    LB_TMER = nuova(TS_CORPO, "LB_TMER");
    LB_TGEN = nuova(TS_CORPO, "LB_TGEN");
    totali->addWidget(LB_TMER);
    totali->addWidget(LB_TGEN);
    // Hands the label out through the pointer and returns the box around it, so a caller can
    // attach a handler to the whole box.
    auto figura = [&](QLabel **l, const char *nome, const char *titolo) {
        auto *pannello = new QWidget(TS_CORPO);
        auto *v = new QVBoxLayout(pannello);
        v->setContentsMargins(2, 0, 2, 0);
        v->addWidget(new QLabel(QString::fromUtf8(titolo), pannello));
        *l = nuova(pannello, nome);
        v->addWidget(*l);
        totali->addWidget(pannello);
        return pannello;
    };
    figura(&LB_D_RIGA, "LB_D_RIGA", "N° riga");
    figura(&LB_D_VTOTALE, "LB_D_VTOTALE", "Totale merce");
    Al_clic(figura(&LB_D_VSPESE, "LB_D_VSPESE", "Totale spese"), [this] { CLIARTSTAMOVClick(); });
    figura(&LB_D_VTOTQTA, "LB_D_VTOTQTA", "Totale qtà");
    figura(&LB_D_MCUBI, "LB_D_MCUBI", "Metri cubi");
    figura(&LB_D_PCOLLI, "LB_D_PCOLLI", "Peso colli");
    QWidget *provvigioni = figura(&LB_D_TOTPRO, "LB_D_TOTPRO", "Tot. provvigione");
    // "Totale qtà", its figure and the commission's panel switch the check.
    for (QWidget *w : {static_cast<QWidget *>(LB_D_VTOTQTA), provvigioni})
        w->installEventFilter(new Doppio_clic(w, [this] { PN_QTADblClick(); }));
    Pagina_corpo()->addLayout(totali);

    DBG_BOL->onRecordChanged = [this](uint32_t) { _BOLMOVAfterScroll(); };
    // The handler already set is kept and run first; assigning over it would lose its work.
    auto cambiata = PC_DOCUMENTO->onChanged;
    PC_DOCUMENTO->onChanged = [this, cambiata](QWidget *pagina) {
        if (cambiata)
            cambiata(pagina);
        if (pagina == TS_CORPO) {
            Pannello_riga_attivo = true;
            _BOLMOVAfterScroll();
        }
    };
}

// With the panel off or the document closed only the totals are refreshed, and m_depositi_pannello
// keeps its former numbers.
void TFM_GESDDT::_BOLMOVAfterScroll()
{
    Documento_trasporto &m = *m_doc;
    if (!Pannello_riga_attivo || !m.Aperto()) {
        Aggiorna_totali();
        return;
    }
    Riga_pannello r;
    Tabella &b = m.Buffer();
    r.buffer = &b;
    // Record 0 stands for an empty grid.
    r.record = DBG_BOL->rowCount() > 0 ? DBG_BOL->currentRecNo() : 0;
    r.articoli = &m.Tabella_di(QStringLiteral("ARTICOLI"));
    r.mezzi = &m.Tabella_di(QStringLiteral("MEZZI"));
    Tabella &mag = m.Tabella_di(QStringLiteral("TAB_MAG"));
    // The setting is read from the first record; an empty TAB_MAG counts as deposits not managed.
    mag.GoTop();
    r.depositi_gestiti = !mag.Eof() && Campo_maiuscolo(mag, "DEPOSITI") == u"S";
    r.depositi = &m.Tabella_di(QStringLiteral("DEPOSITI"));
    // The combo's index serves as the deposit number, and a disabled combo gives 0.
    r.deposito = CB_DEPUSCITA->isEnabled() ? CB_DEPUSCITA->currentIndex() : 0;
    r.campagna = m_qta_campagna;
    r.data = Data_testo(ME_DATA->date());
    r.conto = true;
    r.totale_sempre = true;
    Etichette_pannello_riga e = Etichette_pannello_riga_di(this);
    e.colore_disponibile = 0xDFEFDF; // 223, 239, 223
    // The stock labels keep the deposit names the lines page gave them.
    for (QLabel *&titolo : e.titoli_depositi)
        titolo = nullptr;
    const Depositi_pannello d = Mostra_pannello_riga(e, r);
    // Kept for ARTSTAMOVClick. Without managed deposits all five become 0, so a click on a deposit
    // label names no deposit.
    for (int i = 0; i < 5; ++i)
        m_depositi_pannello[i] = r.depositi_gestiti ? d.numero[i] : 0;
    Aggiorna_totali();
}

// A written line under the cursor and no editor open.
bool TFM_GESDDT::Riga_pannello_valida()
{
    Documento_trasporto &m = *m_doc;
    if (!m.Aperto() || DBG_BOL->editorOpen() || DBG_BOL->rowCount() == 0)
        return false;
    Tabella &b = m.Buffer();
    const uint32_t r = DBG_BOL->currentRecNo();
    // Records count from 1, so 0 means no line; the upper bound keeps Go inside the buffer.
    if (r == 0 || r > b.RecCount())
        return false;
    // The callers read ARTICOLO and TIPO straight after this check and depend on the move.
    b.Go(r);
    return true;
}

// The last argument tells the summaries apart: 1 here, 2 for the ordered quantity, 3 for the
// campaigns.
void TFM_GESDDT::IMPARTClick()
{
    if (Riga_pannello_valida() && Apri_riepilogo) {
        Tabella &b = m_doc->Buffer();
        Apri_riepilogo(b.GetTrimString("ARTICOLO"), b.GetTrimString("TIPO").toUpper(), QString(), 1);
    }
}

void TFM_GESDDT::ORDARTClick()
{
    if (Riga_pannello_valida() && Apri_riepilogo) {
        Tabella &b = m_doc->Buffer();
        Apri_riepilogo(b.GetTrimString("ARTICOLO"), b.GetTrimString("TIPO").toUpper(), QString(), 2);
    }
}

void TFM_GESDDT::CAMARTClick()
{
    if (Riga_pannello_valida() && Apri_riepilogo) {
        Tabella &b = m_doc->Buffer();
        // The campaigns summary also gets the document's date, where the other two pass an empty
        // string.
        Apri_riepilogo(b.GetTrimString("ARTICOLO"), b.GetTrimString("TIPO").toUpper(), Data_testo(ME_DATA->date()), 3);
    }
}

// Only lines of type A have a card to open. A deposit from 1 to 5 is looked up in
// m_depositi_pannello, so 3 reads index 2; any other value passes 0.
void TFM_GESDDT::ARTSTAMOVClick(int deposito)
{
    if (!Riga_pannello_valida() || !Apri_scheda_articolo)
        return;
    Tabella &b = m_doc->Buffer();
    if (b.GetTrimString("TIPO").toUpper() != u"A")
        return;
    const int numero = deposito >= 1 && deposito <= 5 ? m_depositi_pannello[deposito - 1] : 0;
    Apri_scheda_articolo(b.GetTrimString("ARTICOLO"), numero, 0, 0);
}

// Passes the two parts of the header's account along with the article, and 0 as the deposit.
void TFM_GESDDT::CLIARTSTAMOVClick()
{
    if (!Riga_pannello_valida() || !Apri_scheda_articolo)
        return;
    Tabella &b = m_doc->Buffer();
    if (b.GetTrimString("TIPO").toUpper() != u"A")
        return;
    Apri_scheda_articolo(b.GetTrimString("ARTICOLO"), 0, m_doc->testata.mmcc, m_doc->testata.ssss);
}

} // namespace vorn
