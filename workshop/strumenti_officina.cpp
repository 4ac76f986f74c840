/*
 * Carries the line operations that the workshop forms call on an open document: recalculating its
 * lines for another price list, making the terminal button, turning a typed code or description
 * into an article or miscellaneous code, and asking before closing. The lookups work on the
 * current record of the document's line buffer, whose TIPO decides between the miscellaneous codes
 * ("V") and the article list. They hand the code back to the caller without writing it to the
 * line. Both the lookups and the price-list change note the buffer's record first and go back to
 * it, so the caller's grid stays on its line.
 */
#include "workshop/strumenti_officina.h"

#include "documents/comune/documento_form.h"
#include "lib/anagrafiche/lista_articoli.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/documenti/documento_cliente.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/ricerche.h"
#include "lib/registrazioni/prelievi_movimento.h"
#include "platform/ui/controls.h"
#include "platform/ui/long_operation.h"

#include <QBoxLayout>
#include <QPushButton>

#include <cstdlib>

namespace vorn {

int Cambia_listino_officina(ui::StatusBar *sb, Documento_cliente &o, int listino, const Variazione_listino &v)
{
    Tabella &b = o.Buffer();
    // Fixed prices, no lines or an unchanged price list: only the header takes the number, and 0
    // is returned without touching prices or status bar.
    if (v.fissa || b.RecCount() == 0 || listino == o.Testata().listino) {
        o.Testata().listino = listino;
        return 0;
    }
    const QString testo = sb->panelText(0);
    const uint32_t corrente = b.RecNo();
    sb->setPanelText(0, QStringLiteral(" Variazione da Listino in corso ..."));
    int n = 0;
    {
        ui::BusyCursor attesa;
        o.Tabella_di(QStringLiteral("ARTICOLI")).Refresh();
        const uint32_t righe = b.RecCount();
        // The callback shows the progress in the second panel, as " Dettaglio 3 di 12" for the
        // third of twelve lines.
        n = o.Cambia_listino(listino, v.domanda, [&](uint32_t i) {
            sb->setPanelText(1, QStringLiteral(" Dettaglio ") + QString::number(i) + QStringLiteral(" di ") +
                                    QString::number(righe));
        });
    }
    // The position noted before may not be a real record, so it is taken again only within 1 to
    // RecCount.
    if (corrente >= 1 && corrente <= b.RecCount())
        b.Go(corrente);
    sb->setPanelText(0, testo);
    sb->setPanelText(1, v.dopo);
    return n;
}

QPushButton *Crea_pulsante_terminale(QWidget *pagina, QBoxLayout *layout, QBoxLayout **riga_terminale)
{
    auto *b = new QPushButton(Didascalia_terminale(), pagina);
    b->setObjectName(QStringLiteral("PN_TERMINALE"));
    b->setToolTip(QStringLiteral("Seleziona il Terminale per l'import dei dati da file"));
    // Without focus policy a click on the button does not take the keyboard focus from the line
    // being edited.
    b->setFocusPolicy(Qt::NoFocus);
    // The button is also the context of the connection, so the captured pointer cannot outlive it.
    QObject::connect(b, &QPushButton::clicked, b, [b] { b->setText(Scegli_terminale_import()); });
    auto *riga = new QHBoxLayout;
    riga->addStretch(1);
    riga->addWidget(b);
    layout->addLayout(riga);
    if (riga_terminale)
        *riga_terminale = riga;
    return b;
}

// Answers the record found, 0 when nothing was found or chosen, in which case valore stays as
// typed. For an article the result can be negative: the user chose several, and its absolute value
// is the record whose code goes into valore.
int Codice_riga_officina(Documento_cliente &d, QString &valore, const Ricerca_riga_officina &r)
{
    Tabella &b = d.Buffer();
    const uint32_t riga = b.RecNo();
    const QString tipo = b.GetTrimString("TIPO").toUpper();
    if (tipo == u"V") {
        // Found silently, else chosen in the list; none: refused as typed.
        Articolo_vario_cercato v{.codice = valore, .artvar = &d.Tabella_di(QStringLiteral("ARTVAR"))};
        int trovato = Cerca_articolo_vario(v);
        if (trovato <= 0) {
            v.lista = true;
            trovato = Cerca_articolo_vario(v);
        }
        b.Go(riga);
        if (trovato <= 0)
            return 0;
        valore = v.codice_trovato;
        return trovato;
    }
    Tabella &mag = d.Tabella_di(QStringLiteral("TAB_MAG"));
    mag.Refresh();
    mag.GoTop();
    Parametri_lista_articoli p;
    p.codice = valore;
    // Modes 2, 3 and 4 pass through as the key type; mode 1, and 0 as well, become 0.
    p.tipo_chiave = r.modo == 2 || r.modo == 3 || r.modo == 4 ? r.modo : 0;
    p.caratteri = mag.Eof() ? QString() : mag.GetTrimString("GRUUSATI");
    p.sostituti = !mag.Eof() && Campo_maiuscolo(mag, "DECIMALI") == u"S";
    p.artagg = r.codici_aggiuntivi ? &d.Tabella_di(QStringLiteral("ARTAGG")) : nullptr;
    p.listini = &d.Tabella_di(QStringLiteral("LISTINI"));
    p.tab_cls = &d.Tabella_di(QStringLiteral("TAB_CLS"));
    p.deposito = r.depositi ? r.deposito : 0; // the list opens DEPOSITI itself
    p.listino = r.listino;
    p.scelta_multipla = true;
    Tabella &articoli = d.Tabella_di(QStringLiteral("ARTICOLI"));
    const int scelto = Apri_lista_articoli(articoli, p);
    if (scelto != 0) {
        // A choice of -57 reads record 57 and is still returned as -57, so the caller can tell
        // that more articles follow.
        articoli.Go(uint32_t(std::abs(scelto)));
        valore = articoli.GetTrimString("CODICE").toUpper();
    }
    b.Go(riga);
    return scelto;
}

// Answers the code found by a description, or an empty string when none is chosen. multipla
// becomes true only for an article choice with a negative result; on a "V" line it stays false.
QString Codice_da_descrizione_officina(Documento_cliente &d, const QString &testo, const Ricerca_riga_officina &r,
                                       bool &multipla)
{
    multipla = false;
    Tabella &b = d.Buffer();
    const uint32_t riga = b.RecNo();
    QString codice;
    if (b.GetTrimString("TIPO").toUpper() == u"V") {
        // With ordine 2 the field codice carries the description, trimmed and in capitals, as the
        // search text. As with a typed code, a silent search comes first and the list opens only
        // if that fails.
        Articolo_vario_cercato v{
            .codice = testo.trimmed().toUpper(), .ordine = 2, .artvar = &d.Tabella_di(QStringLiteral("ARTVAR"))};
        bool trovato = Cerca_articolo_vario(v) > 0;
        if (!trovato) {
            v.lista = true;
            trovato = Cerca_articolo_vario(v) > 0;
        }
        if (trovato)
            codice = v.codice_trovato;
    } else {
        Parametri_lista_articoli p;
        p.codice = testo.trimmed().toUpper();
        p.ordine = 2;
        p.listini = &d.Tabella_di(QStringLiteral("LISTINI"));
        p.tab_cls = &d.Tabella_di(QStringLiteral("TAB_CLS"));
        p.deposito = r.depositi ? r.deposito : 0;
        p.listino = r.listino;
        p.scelta_multipla = true;
        p.mostra_sempre = true;
        Tabella &articoli = d.Tabella_di(QStringLiteral("ARTICOLI"));
        const int scelto = Apri_lista_articoli(articoli, p);
        if (scelto != 0) {
            articoli.Go(uint32_t(std::abs(scelto)));
            codice = articoli.GetTrimString("CODICE").toUpper();
            multipla = scelto < 0;
        }
    }
    b.Go(riga);
    return codice;
}

bool Uscita_officina(bool attiva)
{
    // An inactive form, or a program already closing, gets true without a question; otherwise the
    // user's answer decides.
    if (!attiva || Sessione_corrente().Chiusura_programma)
        return true;
    return Conferma_uscita();
}

} // namespace vorn
