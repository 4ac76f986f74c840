/*
 * Runs the window for one year's record in TAB_AUV: VAT figures plus 30 document counters. A reset
 * rereads the causals in CAUSAMAG and builds each counter's caption and hint from them; a load
 * reuses those texts and remembers the stored counters. The year last accepted, by a load or by a
 * search that found no such year, is kept in m_validato, and a save is refused unless the typed
 * year equals it. The remembered counters let the save of an existing year ask before a counter is
 * lowered. Entering and leaving a counter only changes how its label and hint are shown.
 */
#include "masterdata/regole/u_segestge.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/services.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolTip>

namespace vorn {

TFM_SEGESTGE *FM_SEGESTGE = nullptr;

namespace {

Descrizione_scheda Descrizione_tabella_generale()
{
    Descrizione_scheda d;
    d.nome_form = QStringLiteral("FM_SEGESTGE");
    d.titolo = QStringLiteral(" Gestione Tabella Generale (Dati IVA e Contatori Documenti)");
    d.tabella = QStringLiteral("TAB_AUV");
    // Etichette_contatori takes CAUSAMAG from the form through Tabella_laterale, so it is declared
    // here beside the main table.
    d.altre_tabelle = {QStringLiteral("CAUSAMAG")};
    // U: the year's own search (Ricerca_codice) for the typed year and the lookup.
    d.opzioni = QStringLiteral("MSU");
    // The key of this table is the number ANNO, which is why the field name is given and the code
    // is marked numeric.
    d.campo_codice = QStringLiteral("ANNO");
    d.larghezza_codice = 4;
    d.codice_numerico = true;
    d.pannello_record = false;
    d.salva_prima_di_f5 = true;
    d.nome_ricerca = QStringLiteral("BTR_ANNO");
    d.senza_codice = QStringLiteral("ATTENZIONE ! Selezionare l'Anno di riferimento.");
    d.bloccato = QStringLiteral(" Anno bloccato da altro utente");
    d.vuoto = QStringLiteral("Attenzione ! Tabella Generale non inizializzata.");
    d.duplicato =
        QStringLiteral("ATTENZIONE ! Anno di Riferimento già presente in archivio. Impossibile confermare i dati.");
    // Wording for when no year is loaded; Dopo_caricamento replaces it with one that names the
    // year, such as "Anno 2024. Confermi ?".
    d.elimina = QStringLiteral("Eliminazione dati di riferimento Anno . Confermi ?");
    d.titolo_elimina = QStringLiteral(" Tabella Generale ");
    return d;
}

// Filler for a counter without a caption of its own: counter 7 then shows "7" followed by the
// dots.
const QString kPuntini = QStringLiteral(" ............................................");

} // namespace

TFM_SEGESTGE::TFM_SEGESTGE(QWidget *owner) : TFM_ANAGRAFICA(owner, Descrizione_tabella_generale())
{
    auto *anno = Codice_numerico(QStringLiteral("AE_ANNO"), 4);
    // The year is both the code and the first field, since the window has no description to move
    // to.
    Imposta_codice(anno, anno);
    BTR_CODICE->setToolTip(QStringLiteral("Ricerca l'anno di riferimento"));
    TB_CONF->setToolTip(QStringLiteral("F10 - Conferma i dati"));
    TB_PREV->setToolTip(QStringLiteral("F5 - Ricerca anno precedente"));
    TB_NEXT->setToolTip(QStringLiteral("F6 - Ricerca anno seguente"));
    TB_DEL->setText(QStringLiteral(" Elimina"));
    TB_DEL->setToolTip(QStringLiteral("F3 - Elimina i dati dell'anno"));
    Riga(QStringLiteral("Anno"), {anno, BTR_CODICE});
    Riquadro(QStringLiteral(" DATI PER LA LIQUIDAZIONE IVA "), QStringLiteral("GB_IVA"));
    Riga(QStringLiteral("Tipo"),
         {Elenco(QStringLiteral("AU_TIPODIC"),
                 {QStringLiteral("Mensile"), QStringLiteral("Trimestrale"), QStringLiteral("Mensile con Ventilazione"),
                  QStringLiteral("Trimestrale con Ventilazione")})});
    Riga(QStringLiteral("Data ultima Liquidazione"), {Data(QStringLiteral("AU_DATAULD"))});
    // One entry makes one row, in the order written. A larghezza of 0 marks a group box instead:
    // campo is then the box's name and titolo its heading, so a real amount must have a width
    // above 0.
    const struct
    {
        const char *campo, *titolo;
        int decimali, larghezza;
        bool segno;
    } importi[] = {{"AU_LIMVERS", "Limite per versamento", 2, 15, false},
                   {"AU_IVAVERS", "Progressivo IVA versata", 2, 15, false},
                   {"AU_DEBPREC", "Debito periodo precedente", 2, 15, false},
                   {"AU_DEB74", "Debito IVA 74Ter", 2, 15, false},
                   {"AU_CRE74", "Credito di costo 74Ter", 2, 15, false},
                   {"AU_PERCPRO", "% Pro/Rata", 2, 6, false},
                   {"AU_PECAIV", "% Interessi IVA Trimestrale", 2, 6, false},
                   {"GB_CREDITO", " CREDITO IVA ", 0, 0, false},
                   {"AU_CREDINI", "Inizio anno", 2, 15, false},
                   {"AU_CREDPRE", "Precedente", 2, 15, false},
                   {"AU_CRINCEE", "CEE Inizio anno", 2, 15, false},
                   {"AU_CRPRCEE", "CEE Precedente", 2, 15, false},
                   {"AU_CRENEW", "Per nuovo esercizio", 2, 15, false},
                   {"GB_ALTRI", " ALTRI DATI ", 0, 0, false},
                   // As wide as their fields (N 16.2): a narrower entry would
                   // cut a stored amount of their full width on loading.
                   {"AU_RIDDETR", "Riduz. detrazioni effettuate", 2, 16, true},
                   {"AU_PLAFOND", "Plafond inizio anno", 2, 16, true},
                   {"AU_PLAFDIS", "Plafond disponibile", 2, 16, true}};
    for (const auto &i : importi) {
        if (i.larghezza == 0)
            Riquadro(QString::fromLatin1(i.titolo), QString::fromLatin1(i.campo));
        else
            Riga(QString::fromUtf8(i.titolo), {Numero(QString::fromLatin1(i.campo), i.decimali, i.larghezza, i.segno)});
    }
    // Counters: 1..15 on the left, 16..30 on the right, each column its
    // own block (Tab runs down the left one, then the right one).
    QWidget *pagina = Riquadro(QStringLiteral(" CONTATORI N° "), QStringLiteral("GB_CONTATORI"), 1);
    // The cast is not checked at run time: it relies on Riquadro giving the page a grid layout.
    auto *griglia = static_cast<QGridLayout *>(pagina->layout());
    QGridLayout *colonne[2] = {};
    for (int k = 0; k < 2; ++k) {
        auto *blocco = new QWidget(pagina);
        blocco->setObjectName(QStringLiteral("PN_CONTATORI_") + QString::number(k + 1));
        colonne[k] = new QGridLayout(blocco);
        colonne[k]->setContentsMargins(0, 0, 0, 0);
        // Room for the causals' names that the load writes in later.
        colonne[k]->setColumnMinimumWidth(0, ui::widthForChars(blocco, 32));
        griglia->addWidget(blocco, 0, k + 1);
    }
    for (int n = 1; n <= 30; ++n) {
        // The field is AU_NUM1 to AU_NUM30, but the control is renamed to AE_AU_NUM_1 and so on.
        // Numero_contatore and Controlli_salvataggio both depend on that exact name.
        ui::AlignEdit *e = Intero(QStringLiteral("AU_NUM") + QString::number(n), 6);
        e->setObjectName(QStringLiteral("AE_AU_NUM_") + QString::number(n));
        QGridLayout *g = colonne[n <= 15 ? 0 : 1];
        auto *l = new QLabel(g->parentWidget());
        l->setObjectName(QStringLiteral("LB_D_CON_") + QString::number(n));
        // Counters index the arrays directly from 1 to 30; slot 0 of the 31 stays unused.
        m_etichette[size_t(n)] = l;
        // Counter 15 lands on row 14 of the left block, counter 16 on row 0 of the right one.
        const int riga = (n - 1) % 15;
        g->addWidget(l, riga, 0);
        g->addWidget(e, riga, 1);
    }
    // Column 3 holds no widget and takes the spare width, which keeps the two blocks together on
    // the left.
    griglia->setColumnStretch(3, 1);
}

// Tells counters from the other controls by name: the prefix has 10 characters, so AE_AU_NUM_12
// gives 12. Any control without the prefix gives 0, which callers take as "not a counter".
int TFM_SEGESTGE::Numero_contatore(QWidget *w) const
{
    const QString n = w->objectName();
    return n.startsWith(QLatin1String("AE_AU_NUM_")) ? n.mid(10).toInt() : 0;
}

// A number outside 1..30 gives an empty text instead of reading past the array or showing slot 0.
QString TFM_SEGESTGE::Didascalia_contatore(int n) const
{
    return n >= 1 && n <= 30 ? m_didascalie[size_t(n)] : QString();
}

QString TFM_SEGESTGE::Suggerimento_contatore(int n) const
{
    return n >= 1 && n <= 30 ? m_suggerimenti[size_t(n)] : QString();
}

// Gathers the texts only; Mostra_etichette puts them on the labels. If causals 3 "Vendita" and 3
// "Reso" come in that order, the caption is "3 vendita" and the hint lists both names on separate
// lines.
void TFM_SEGESTGE::Etichette_contatori()
{
    // Must come first: hints are appended to, and a caption already filled is never replaced, so
    // old texts would mix with the new ones.
    for (int n = 1; n <= 30; ++n) {
        m_didascalie[size_t(n)].clear();
        m_suggerimenti[size_t(n)].clear();
    }
    Tabella *c = Tabella_laterale(QStringLiteral("CAUSAMAG"));
    try {
        c->Refresh();
        for (c->GoTop(); !c->Eof(); c->Skip(1)) {
            // The window keeps painting while the causals are read.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            const int n = c->GetInteger("CONTA_DC");
            const QString desc = c->GetTrimString("DESC");
            // CONTA_DC is used as an array index below, so a causal with no counter or one out of
            // range is passed over here.
            if (n < 1 || n > 30)
                continue;
            // The first causal with a name gives the caption; later ones for the same counter only
            // add to the hint.
            if (m_didascalie[size_t(n)].isEmpty() && !desc.isEmpty())
                m_didascalie[size_t(n)] = QString::number(n) + QLatin1Char(' ') + desc.toLower();
            m_suggerimenti[size_t(n)] += desc + QLatin1Char('\n');
        }
    } catch (const TableError &e) {
        Errore_tabella(*c, e);
    }
    // Placed after the try block so that each counter still gets a caption when the causals could
    // not be read, or were read only in part.
    for (int n = 1; n <= 30; ++n)
        if (m_didascalie[size_t(n)].isEmpty())
            m_didascalie[size_t(n)] = QString::number(n) + kPuntini;
}

void TFM_SEGESTGE::Mostra_etichette()
{
    // Each label carries its causals as its hint; a blank one shows none.
    for (int n = 1; n <= 30; ++n) {
        QLabel *l = m_etichette[size_t(n)];
        const QString &hint = m_suggerimenti[size_t(n)];
        l->setText(m_didascalie[size_t(n)]);
        l->setToolTip(hint.trimmed().isEmpty() ? QString() : hint);
    }
}

// Forgets the accepted year and the remembered counters, then rereads the causals. This is where
// changed causals reach the labels: Dopo_caricamento shows the texts gathered here without reading
// CAUSAMAG again.
void TFM_SEGESTGE::Dopo_azzeramento()
{
    m_validato = 0;
    m_memorizzati.fill(0);
    try {
        Archivio().Refresh();
        Archivio().GoTop();
    } catch (const TableError &e) {
        Errore_tabella(Archivio(), e);
    }
    Etichette_contatori();
    Mostra_etichette();
}

// Takes from the loaded record what a later save is checked against: the year, and the 30 counters
// as stored, before the user edits them.
void TFM_SEGESTGE::Dopo_caricamento()
{
    Tabella &t = Archivio();
    m_validato = t.GetInteger("ANNO");
    Codice()->setText(Intero_o_vuoto(m_validato));
    for (int n = 1; n <= 30; ++n)
        m_memorizzati[size_t(n)] = t.GetLong("AU_NUM" + std::to_string(n));
    Descrizione_variabile().elimina = QStringLiteral("Eliminazione dati di riferimento Anno ") +
                                      QString::number(m_validato) + QStringLiteral(". Confermi ?");
    Mostra_etichette();
}

// Returns the record number of the year found or chosen, or 0 when there is none to go to. Without
// the list it also decides whether a year not on file may be entered as new.
int TFM_SEGESTGE::Ricerca_codice(bool con_lista)
{
    Tabella &t = Archivio();
    if (!con_lista) {
        const int y = Stringa_in_intero(Codice()->text());
        // The year already accepted is not searched again, so passing over the field does not
        // bring up the same record a second time.
        if (y <= 0 || y == m_validato)
            return 0;
        try {
            t.Refresh();
            t.GoTop();
            // The year is read back after the Seek: a hit counts only if the record really holds
            // it.
            if (t.Seek(Numero_con_spazi(y, 4)) && t.GetInteger("ANNO") == y)
                return int(t.RecNo());
        } catch (const TableError &e) {
            Errore_tabella(t, e);
            return 0;
        }
        // With a record loaded, the typed year is not adopted. If 2023 is loaded and 2024 is typed
        // but not on file, m_validato stays 2023 and Controlli_salvataggio refuses, so one year's
        // data is not saved under another. On an empty form 2024 is accepted as new.
        if (!Record_caricato)
            m_validato = y;
        return 0;
    }
    try {
        t.Refresh();
        t.SetOrder(1);
        t.GoTop();
        if (Apri_lista(t, {.titolo = QStringLiteral("Tabella Generale"),
                           .colonne = {{.campo = QStringLiteral("ANNO"),
                                        .didascalia = QStringLiteral("Anno di Riferimento"),
                                        .larghezza = 190}}}) &&
            !t.Eof() && t.GetInteger("ANNO") > 0)
            return int(t.RecNo());
    } catch (const TableError &e) {
        Errore_tabella(t, e);
    }
    return 0;
}

// Marks the label of the counter being edited and shows its causals. The base handling runs for
// every control, the rest only for counters; exitEdit undoes the marking.
void TFM_SEGESTGE::enterEdit(QWidget *w)
{
    TFM_ANAGRAFICA::enterEdit(w);
    const int n = Numero_contatore(w);
    if (n == 0)
        return;
    QLabel *l = m_etichette[size_t(n)];
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: red;"));
    const QString hint = m_suggerimenti[size_t(n)].trimmed();
    if (!hint.isEmpty()) {
        // From the input's lower right corner: below the input for the upper
        // seven of each column, above it for the others.
        const QPoint angolo = w->mapToGlobal(w->rect().bottomRight());
        QToolTip::showText(angolo, hint, w);
        // Qt picks the tooltip's place itself, so its window is looked up by the object name Qt
        // gives it and then moved. If it is not found, the hint simply stays where Qt put it.
        for (QWidget *t : QApplication::topLevelWidgets())
            if (t->objectName() == QLatin1String("qtooltip_label") && t->isVisible()) {
                // Counters 1 to 7 and 16 to 22 have the hint below, 8 to 15 and 23 to 30 above,
                // its height being subtracted from the top edge of the input.
                const bool sotto = (n - 1) % 15 < 7;
                t->move(angolo.x(),
                        sotto ? angolo.y() : w->mapToGlobal(w->rect().topRight()).y() - t->frameGeometry().height());
            }
    }
}

void TFM_SEGESTGE::exitEdit(QWidget *w)
{
    if (const int n = Numero_contatore(w)) {
        QLabel *l = m_etichette[size_t(n)];
        QFont f = l->font();
        f.setBold(false);
        l->setFont(f);
        l->setStyleSheet({});
        QToolTip::hideText();
    }
    TFM_ANAGRAFICA::exitEdit(w);
}

// Replaces the base checks without calling them. A new year is only checked for being on file
// already; the comparison of counters concerns existing years, the only ones with stored values to
// compare.
bool TFM_SEGESTGE::Controlli_salvataggio(bool nuovo)
{
    auto rifiuta = [this](const QString &m) {
        Mostra_messaggio(m);
        Codice()->setFocus(Qt::OtherFocusReason);
        return false;
    };
    const int y = Stringa_in_intero(Codice()->text());
    if (y <= 0)
        return rifiuta(QStringLiteral("ATTENZIONE ! Selezionare l'Anno di riferimento."));
    // Holds the save back when the typed year never went through Ricerca_codice or was not adopted
    // by it.
    if (y != m_validato)
        return rifiuta(QStringLiteral("ATTENZIONE ! Anno di riferimento non selezionato in modo corretto."));
    if (nuovo) {
        Tabella &t = Archivio();
        try {
            // Searched again at the moment of saving, which catches a year added to the table
            // after the search had found none. A table error also stops the save.
            t.Refresh();
            t.GoTop();
            if (t.Seek(Numero_con_spazi(y, 4)) && t.GetInteger("ANNO") == y)
                return rifiuta(Descrizione().duplicato);
        } catch (const TableError &e) {
            Errore_tabella(t, e);
            return false;
        }
        return true;
    }
    // A counter lowered below the numbers its documents already took would
    // hand out those numbers again.
    QStringList abbassati;
    for (int n = 1; n <= 30; ++n) {
        const auto *e = findChild<QLineEdit *>(QStringLiteral("AE_AU_NUM_") + QString::number(n));
        const int valore = Stringa_in_intero(e->text());
        // Only a lower value is reported: with 120 stored, 120 and 121 pass, while 100 adds "da
        // 120 a 100" to the question.
        if (valore < m_memorizzati[size_t(n)])
            abbassati << QStringLiteral("Contatore %1: da %2 a %3").arg(n).arg(m_memorizzati[size_t(n)]).arg(valore);
    }
    // All lowered counters go into a single question. The second button, No, is the default, and
    // any answer other than Yes cancels the save.
    if (!abbassati.isEmpty() &&
        Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nContatori abbassati sotto i numeri già utilizzati:\n\n") +
                            abbassati.join(QLatin1Char('\n')) +
                            QStringLiteral("\n\nI documenti potrebbero ricevere numeri già assegnati.\n\n"
                                           "Si vuole confermare lo stesso ?"),
                        QStringLiteral(" Tabella Generale "),
                        ui::MB_YESNO | ui::MB_ICONQUESTION | ui::MB_DEFBUTTON2) != ui::IDYES)
        return false;
    return true;
}

} // namespace vorn
