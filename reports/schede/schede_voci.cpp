/*
 * Gives the cards built on Scheda_movimenti their common form rows and, for a card that calls
 * Campi_intervallo, a range of items read from the item table of the chosen year. Order, edit
 * length and keys move together: a change of order or of year sets the order, then the length,
 * then refills both ends from the table. A key typed or picked is checked against that same table,
 * and Selezione_comune copies the fields into the run's request. On a card without the range
 * CB_TIPOORD stays null, and the shared methods test it for that.
 */
#include "reports/schede/schede_voci.h"

#include "selezioni/griglia_causali.h"

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/liste/liste.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"

#include <QComboBox>
#include <QLabel>

namespace vorn {

namespace {

// Runs inside the base's initializer, so the frame already sees these values while it builds its
// controls. They replace whatever the card had put in the same four settings.
Scheda_movimenti::Impostazioni_scheda Impostazioni_voci(Scheda_movimenti::Impostazioni_scheda s)
{
    s.didascalie_maiuscole = true;
    s.designer_aperto = true;
    s.estensione_tipologia = QStringLiteral(".rtm");
    s.spin_anno = true;
    return s;
}

} // namespace

Scheda_voci::Scheda_voci(QWidget *owner, const Impostazioni &impostazioni, Impostazioni_scheda scheda)
    : Scheda_movimenti(owner, impostazioni, Impostazioni_voci(std::move(scheda)))
{
}

bool Scheda_voci::formShow()
{
    if (!Apertura())
        return false;
    // The clearing sets the year's spin edit up (enabled with an earlier year).
    Azzera_variabili();
    return true;
}

// The items go in before the signal is connected: the first item moves the index from -1 to 0, and
// the handler would then set the length of edits that do not exist yet.
void Scheda_voci::Campi_intervallo(const QString &titolo_lista, const QStringList &ordini, int lunghezza_codice,
                                   int lunghezza_descrizione)
{
    m_titolo_lista = titolo_lista;
    m_lunghezza_codice = lunghezza_codice;
    m_lunghezza_descrizione = lunghezza_descrizione;
    CB_TIPOORD = new ui::ComboBox(dxTS_DATI, QStringLiteral("CB_TIPOORD"));
    CB_TIPOORD->addItems(ordini);
    Riga(QStringLiteral("Ordinamento"), {CB_TIPOORD});
    QObject::connect(CB_TIPOORD, &QComboBox::currentIndexChanged, this, [this] {
        Imposta_ordine(Ordine_intervallo());
        Lunghezza_intervallo();
        Azzera_intervallo();
    });
    // One pass per end, false for the start and true for the end; the conditional on the left of
    // each assignment picks the member to fill.
    for (bool fine : {false, true}) {
        auto *e =
            new ui::CodeEdit(dxTS_DATI, fine ? QStringLiteral("ED_CODICEFIN") : QStringLiteral("ED_CODICEINI"), 90);
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QString(30, QLatin1Char('W'))));
        auto *b =
            new ui::LookupButton(dxTS_DATI, fine ? QStringLiteral("BTR_CODICEFIN") : QStringLiteral("BTR_CODICEINI"));
        b->setToolTip(QStringLiteral("Ricerca il codice"));
        // The button never takes the focus, so a click on it does not leave the edit beside it.
        b->setFocusPolicy(Qt::NoFocus);
        QObject::connect(b, &QToolButton::clicked, this, [this, fine] { BTR_CODICEClick(fine); });
        (fine ? ED_CODICEFIN : ED_CODICEINI) = e;
        (fine ? BTR_CODICEFIN : BTR_CODICEINI) = b;
        Riga(fine ? QStringLiteral("Codice finale") : QStringLiteral("Codice iniziale"), {e, b});
    }
    ED_STATUS = new ui::CodeEdit(dxTS_DATI, QStringLiteral("ED_STATUS"), 5);
    BTR_STATUS = Pulsante_ricerca("BTR_STATUS", QStringLiteral("Ricerca lo status"), [this] { Cerca_status(true); });
    LB_D_STATUS = Descrizione("LB_D_STATUS");
    Riga(QStringLiteral("Status"), {ED_STATUS, BTR_STATUS, LB_D_STATUS});
    Lunghezza_intervallo();
}

// Must run before the edits are filled, since setMaxLength cuts a longer text. With the default
// lengths 20 and 90, a description of 35 characters written while the code length still held would
// lose its last 15.
void Scheda_voci::Lunghezza_intervallo()
{
    const int n = Ordine_intervallo() == 2 ? m_lunghezza_descrizione : m_lunghezza_codice;
    ED_CODICEINI->setMaxLength(n);
    ED_CODICEFIN->setMaxLength(n);
}

// Call it after the card's own rows, as rows are added in call order. The tab chain runs year,
// primo, and later job, ultimo if given, list kind, causal grid; AE_COMMESSA has to be made before
// it is linked.
void Scheda_voci::Campi_comuni(QWidget *primo, const QString &titolo_ultimo, QWidget *ultimo)
{
    // The designer's icon beside the order.
    Accanto(primo, Image4);
    Campi_date_numeri();
    Campi_cliente(&Clienti_anno());
    Campi_fornitore(&Fornitori_anno());
    Campi_documento();
    if (ultimo)
        Riga(titolo_ultimo, {ultimo});
    Riga(QStringLiteral("Tipo lista"), {CB_TIPOLISTA});
    Riga(QString(), {Causali()->DBG_CAU});
    if (ME_DATAELAB)
        QWidget::setTabOrder(ME_DATAELAB, Campo_anno());
    QWidget::setTabOrder(Campo_anno(), primo);
    if (ultimo) {
        QWidget::setTabOrder(AE_COMMESSA, ultimo);
        QWidget::setTabOrder(ultimo, CB_TIPOLISTA);
    } else
        QWidget::setTabOrder(AE_COMMESSA, CB_TIPOLISTA);
    QWidget::setTabOrder(CB_TIPOLISTA, Causali()->DBG_CAU);
    resize(1000, 700);
}

// Item 0, no item (-1) and a missing combo all give order 1, the code; item 1 and those after it
// give order 2, the description.
int Scheda_voci::Ordine_intervallo() const
{
    return CB_TIPOORD && CB_TIPOORD->currentIndex() >= 1 ? 2 : 1;
}

// The range from the first to the last key of the order.
void Scheda_voci::Azzera_intervallo()
{
    // The order can change while no year table is open; the edits then keep their text.
    if (!CB_TIPOORD || !Voci_anno().IsOpen())
        return;
    Tabella &t = Voci_anno();
    const char *campo = Ordine_intervallo() == 2 ? "DESC" : "CODICE";
    t.Refresh();
    t.SetOrder(Ordine_intervallo());
    t.GoTop();
    // On an empty table both ends become empty.
    ED_CODICEINI->setText(t.Eof() ? QString() : t.GetTrimString(campo).toUpper());
    t.GoBottom();
    ED_CODICEFIN->setText(t.Eof() ? QString() : t.GetTrimString(campo).toUpper());
}

void Scheda_voci::Dopo_scelta_anno()
{
    if (!CB_TIPOORD)
        return;
    {
        // Blocked so that the three steps below run exactly once: going from item 1 to item 0
        // would also run them through the signal, while a combo already on item 0 sends none.
        const QSignalBlocker b(CB_TIPOORD);
        CB_TIPOORD->setCurrentIndex(0);
    }
    Imposta_ordine(1);
    Lunghezza_intervallo();
    Azzera_intervallo();
}

// Opens the item list near the typed key and writes back the key of the current order, so in
// description order the edit receives DESC and not the code. A choice for the start also sets the
// end, giving a range of one item. Leaving without a choice empties this edit.
void Scheda_voci::BTR_CODICEClick(bool fine)
{
    ui::CodeEdit *e = fine ? ED_CODICEFIN : ED_CODICEINI;
    Tabella &t = Voci_anno();
    const int ordine = Ordine_intervallo();
    const char *campo = ordine == 2 ? "DESC" : "CODICE";
    t.Refresh();
    t.SetOrder(ordine);
    // Soft seek stops on the next higher key when there is no match; past the last key the list
    // starts from the top. It is switched off again because the setting stays on the shared table.
    t.SetSoftSeek(true);
    if (!t.Seek(e->text().trimmed().toUpper()) && t.Eof())
        t.GoTop();
    t.SetSoftSeek(false);
    Parametri_lista p;
    p.titolo = m_titolo_lista;
    p.colonne = Colonne_codice_descrizione(QStringLiteral("CODICE"), 150, 300);
    QString chiave;
    const bool scelto = Apri_lista(t, p) && !t.GetTrimString("CODICE").isEmpty();
    if (scelto)
        chiave = t.GetTrimString(campo).toUpper();
    e->setText(chiave);
    if (!fine && (scelto || m_svuota_fine))
        ED_CODICEFIN->setText(chiave);
    e->setFocus();
}

void Scheda_voci::Cerca_status(bool lista)
{
    const QString codice = ED_STATUS->text().trimmed().toUpper();
    if (!lista && codice.isEmpty()) {
        LB_D_STATUS->clear();
        return;
    }
    Codice_cercato c{.codice = codice, .lista = lista};
    if (Cerca_status_articolo(c) > 0) {
        ED_STATUS->setText(c.codice_trovato.toUpper());
        LB_D_STATUS->setText(c.descrizione);
    } else if (!lista) {
        // Calls itself at most once: with lista true a failed search clears the fields and does
        // not come back here.
        Cerca_status(true);
        return;
    } else {
        ED_STATUS->clear();
        LB_D_STATUS->clear();
    }
    ED_STATUS->setFocus();
}

void Scheda_voci::Uscita_campo(QWidget *w, bool cambiato)
{
    if (Uscita_commessa(w))
        return;
    if (w == ED_STATUS && cambiato) {
        Cerca_status(false);
        return;
    }
    if (!cambiato || !CB_TIPOORD || (w != ED_CODICEINI && w != ED_CODICEFIN))
        return;
    // A typed key must be an item's: else its list opens.
    auto *e = static_cast<ui::CodeEdit *>(w);
    const QString testo = e->text().trimmed().toUpper();
    if (testo.isEmpty())
        return;
    Tabella &t = Voci_anno();
    t.Refresh();
    t.SetOrder(Ordine_intervallo());
    t.SetSoftSeek(false);
    const char *campo = Ordine_intervallo() == 2 ? "DESC" : "CODICE";
    // The whole key must match: "AB" typed where Seek stops on "ABC" is refused, and the list
    // opens.
    if (t.Seek(testo) && t.GetTrimString(campo).toUpper() == testo) {
        e->setText(testo);
        if (w == ED_CODICEINI)
            ED_CODICEFIN->setText(testo);
        return;
    }
    BTR_CODICEClick(w == ED_CODICEFIN);
}

void Scheda_voci::Selezione_comune(Richiesta_scheda &r) const
{
    // The edits, ED_STATUS included, exist only together with CB_TIPOORD. Without the range this
    // part of the request keeps its own defaults.
    if (CB_TIPOORD) {
        r.selezione.ordine = Ordine_intervallo();
        r.selezione.campo = r.selezione.ordine == 2 ? QStringLiteral("DESC") : QStringLiteral("CODICE");
        r.selezione.da = ED_CODICEINI->text().trimmed().toUpper();
        r.selezione.a = ED_CODICEFIN->text().trimmed().toUpper();
        r.selezione.status = ED_STATUS->text().trimmed().toUpper();
    }
    Selezione_conto(r);
}

QString Scheda_voci::Selezioni_stampa_2() const
{
    QString t = Stampa_numeri();
    if (ED_STATUS && !ED_STATUS->text().trimmed().isEmpty())
        t += QStringLiteral("St. : ") + ED_STATUS->text().trimmed() + QStringLiteral("  ");
    return t + Stampa_conto();
}

} // namespace vorn
