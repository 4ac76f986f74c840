/*
 * Builds the common frame of the turnover forms that compare six years side by side. The field
 * builders create the combos, the article panel, the grid and the progress bar; Apri_tabelle then
 * opens the tables and writes real years into the "Calcolo anni" combo. At each run Controlli
 * turns the selections into Anni_scelti and Livello_articolo, and Dopo_caricamento uses these to
 * caption the grid and decide which rows show quantities. The print contract and the workbook plan
 * read the same state, so they describe the last checked run. IMPFAT1 and QTAFAT1 stand for the
 * year being processed, and each higher number is one year earlier.
 */
#include "statistics/fatturati/fatturati_righe.h"

#include "selezioni/lista_selezione.h"
#include "statistics/comune/filtri_articoli_statistica.h"
#include "statistics/comune/periodo_statistica.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/statistiche/piattaforma/cartella_statistica.h"
#include "lib/statistiche/piattaforma/stampa_statistica.h"
#include "platform/report/report_model.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>

#include <algorithm>

namespace vorn {

namespace {

const QString kPictureQuantitaRighe = QStringLiteral("@ZE 999.999.999,999");

// A quantity: three decimals, trailing zeros and a lone comma dropped, zero blank.
QString Testo_quantita_righe(double x)
{
    return Formatta_picture(x, Formato_picture{.picture = kPictureQuantitaRighe, .decimali = 3, .strip = true})
        .trimmed();
}

// Keeps all three decimals, so 5 reads "5,000" where Testo_quantita_righe gives "5".
QString Testo_quantita_fisso_righe(double x)
{
    return Formatta_picture(x, Formato_picture{.picture = kPictureQuantitaRighe, .decimali = 3}).trimmed();
}

// The footer of the first year drops trailing zeros, the others keep three decimals.
ui::GridColumn Colonna_quantita_righe(int anno, const QString &titolo, bool decimali_fissi)
{
    // Held in a local because constData() points into this array, which must outlive the call
    // below.
    const QByteArray campo = QStringLiteral("QTAFAT%1").arg(anno).toLatin1();
    ui::GridColumn c = Colonna_lista(QString(), campo.constData(), titolo, 2, 'N', 100);
    c.headerAlignment = Qt::AlignCenter;
    c.getText = [](const QVariant &v) { return Testo_quantita_righe(v.toDouble()); };
    c.summaryText = decimali_fissi ? Testo_quantita_fisso_righe : Testo_quantita_righe;
    c.footerText = anno == 1 ? Testo_quantita_righe : Testo_quantita_fisso_righe;
    c.groupSummary = ui::Summary::Sum;
    return c;
}

} // namespace

// Defined here because the header only declares it. Campi_articoli hands out pointers to these
// tables, so they must live as long as the article panel does.
struct Fatturati_righe::Tabelle
{
    Tabella catalogo{QStringLiteral("TABM2")};
    Tabella articoli{QStringLiteral("ARTICOLI")}, tipostma{QStringLiteral("TIPOSTMA")},
        tipoprod{QStringLiteral("TIPOPROD")}, gruppi{QStringLiteral("GRUPPI")}, classi{QStringLiteral("CLASSI")};
};

Fatturati_righe::Fatturati_righe(QWidget *owner, Configurazione_statistica configurazione)
    : Statistica_base(owner, std::move(configurazione)), m_tab(std::make_unique<Tabelle>())
{
}

// Defaulted here, not in the header, because the unique_ptr members need the complete types of
// Tabelle and Filtri_articoli_statistica to delete them.
Fatturati_righe::~Fatturati_righe() = default;

// Rows appear in the order in which Riga is called, so the sequence below is the page layout.
// CB_ANNI does not exist yet while dopo_qta runs, so the callback must not touch it.
void Fatturati_righe::Campi_documenti(const std::function<void()> &dopo_qta, bool accanto)
{
    CB_DOC = new ui::ComboBox(dxTS_DATI, QStringLiteral("CB_DOC"));
    CB_DOC->addItems({QStringLiteral("Tutti"), QStringLiteral("da Fatture"), QStringLiteral("da Vendite al dettaglio"),
                      QStringLiteral("da Ricevute FIscali")});
    CB_QTA = new ui::ComboBox(dxTS_DATI, QStringLiteral("CB_QTA"));
    CB_QTA->addItems(
        {QStringLiteral("Normale"), QStringLiteral("Esclude le qtà ad importo Zero, Omaggi, Garanzie ...")});
    if (accanto) {
        auto *t = new QLabel(QStringLiteral("Calcolo Qtà"), dxTS_DATI);
        t->setContentsMargins(12, 0, 0, 0);
        Riga(QStringLiteral("Documenti"), {CB_DOC, t, CB_QTA});
    } else {
        Riga(QStringLiteral("Documenti"), {CB_DOC});
        Riga(QStringLiteral("Calcolo Qtà"), {CB_QTA});
    }
    if (dopo_qta)
        dopo_qta();
    CB_ANNI = new ui::ComboBox(dxTS_DATI, QStringLiteral("CB_ANNI"));
    // Six items, whatever the working year; their texts come at the show.
    CB_ANNI->addItems({QStringLiteral("0000-0000-0000-0000-0000-0000"), QStringLiteral("0000-0000-0000-0000-0000"),
                       QStringLiteral("0000-0000-0000-0000"), QStringLiteral("0000-0000-0000"),
                       QStringLiteral("0000-0000"), QStringLiteral("0000")});
    Riga(QStringLiteral("Calcolo anni"), {CB_ANNI});
}

// The panel keeps no tables of its own: it gets pointers to those in m_tab, and two callbacks
// through which it adds its rows and description labels to this form. Forms that never call this
// leave m_articoli null, which the other methods test for.
void Fatturati_righe::Campi_articoli()
{
    m_articoli = std::make_unique<Filtri_articoli_statistica>(
        dxTS_DATI,
        Tabelle_filtri_articoli{&m_tab->articoli, &m_tab->tipostma, &m_tab->tipoprod, &m_tab->gruppi, &m_tab->classi},
        [this](const QString &t, std::initializer_list<QWidget *> c) { Riga(t, c); },
        [this](const char *nome) { return Descrizione(nome); });
}

void Fatturati_righe::Griglia_anni(int larghezza_livelli, bool decimali_fissi)
{
    Griglia_statistica::Impostazioni g;
    g.larghezza_livelli = larghezza_livelli;
    // Columns refer to these bands by position counted from 1: the amounts below pass 1, the
    // quantities 2.
    g.bande = {{QStringLiteral("FATTURATO")}, {QStringLiteral("QUANTITA'")}};
    // The titles "1" to "6" are placeholders; Dopo_caricamento replaces them with the years once a
    // run has loaded its rows.
    for (int k = 1; k <= 6; ++k)
        g.colonne.push_back(Griglia_statistica::Importo(QStringLiteral("IMPFAT%1").arg(k).toLatin1().constData(),
                                                        QString::number(k), 1));
    for (int k = 1; k <= 6; ++k)
        g.colonne.push_back(Colonna_quantita_righe(k, QString::number(k), decimali_fissi));
    Griglia_risultato(std::move(g));
}

void Fatturati_righe::Barra_selezioni()
{
    ProgressBar1 = new QProgressBar(dxTS_DATI);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    Riga(QString(), {ProgressBar1});
    Barra_query(ProgressBar1);
}

// Needs Campi_documenti to have filled CB_ANNI with its six items, since only their texts are
// changed here. A failed opening stops before the texts and before the member's own tables.
bool Fatturati_righe::Apri_tabelle()
{
    Tabelle &t = *m_tab;
    if (!Apri_archivi(false, {&t.articoli, &t.tipostma, &t.tipoprod, &t.gruppi, &t.classi}, {}, t.catalogo, true))
        return false;
    // "Calcolo anni" follows the working year: W-(W-1)-..., then one year less each item.
    const int w = Anno_lavoro();
    // With a working year of 2024, item 0 becomes "2024-2023-2022-2021-2020-2019", item 4
    // "2024-2023" and item 5 "2024". Item i therefore lists 6 - i years, the same count Controlli
    // derives from the index.
    for (int i = 0; i < 6; ++i) {
        QStringList anni;
        for (int k = 0; k < 6 - i; ++k)
            anni << QString::number(w - k);
        CB_ANNI->setItemText(i, anni.join(u'-'));
    }
    return Apri_tabelle_form();
}

void Fatturati_righe::Azzera_variabili()
{
    Statistica_base::Azzera_variabili();
    if (m_articoli)
        m_articoli->Azzera();
    // Campi_documenti creates the three combos together, so testing one covers them all. The
    // defaults are "da Fatture", the normal quantity rule and all six years.
    if (CB_DOC) {
        CB_DOC->setCurrentIndex(1);
        CB_QTA->setCurrentIndex(0);
        CB_ANNI->setCurrentIndex(0);
    }
    Livello_articolo = 0;
    if (ME_DATAELAB) {
        ME_DATAELAB->setDate(Oggi());
        ME_DATAELAB->setFocus();
    }
}

void Fatturati_righe::Uscita_campo(QWidget *w, bool cambiato)
{
    if (m_articoli)
        m_articoli->Uscita(w, cambiato);
}

// Stops at the first failure, with the focus on the date at fault when one is missing. Anni_scelti
// and Livello_articolo are set only after every check has passed, so a refused run leaves the
// previous values in place.
bool Fatturati_righe::Controlli()
{
    if (!ME_DATAINI->date().isValid()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nSelezionare la data iniziale."));
        ME_DATAINI->setFocus();
        return false;
    }
    if (!ME_DATAFIN->date().isValid()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nSelezionare la data finale."));
        ME_DATAFIN->setFocus();
        return false;
    }
    if (!Controlla_selezioni())
        return false;
    // Index 0 reads six years and index 5 only one; index 2, for example, gives 6 - 2 = 4. The
    // clamp turns the -1 of a combo without a selection into 0, hence six years.
    Anni_scelti = Anni_intervallo(Anno_elaborazione, 6 - std::clamp(CB_ANNI->currentIndex(), 0, 5));
    // The namespace is spelled out because inside the class the plain name finds the int member,
    // not the function.
    Livello_articolo = vorn::Livello_articolo(Livelli);
    return true;
}

Documenti_fatturato Fatturati_righe::Documenti() const
{
    // Indexed by the position in CB_DOC, so the order must match the items added in
    // Campi_documenti.
    static constexpr std::array kDocumentiRighe{Documenti_fatturato::Tutti, Documenti_fatturato::Fatture,
                                                Documenti_fatturato::Vendite_dettaglio, Documenti_fatturato::Ricevute};
    return kDocumentiRighe[size_t(std::clamp(CB_DOC->currentIndex(), 0, 3))];
}

// With articles at level 3 the result is 3: levels 1 and 2 would add up quantities of different
// articles. Without an article level the result is 5, one past the deepest level, which hides
// quantities on group rows and makes Piano_cartella leave out their columns.
int Fatturati_righe::Quantita_da_livello() const
{
    if (Riporto_quantita())
        return 0;
    return Livello_articolo > 0 ? Livello_articolo : 5;
}

void Fatturati_righe::Dopo_caricamento()
{
    for (int k = 0; k < 6; ++k) {
        const QString anno = QString::number(Anno_elaborazione - k);
        Griglia().Intesta_colonna(QStringLiteral("IMPFAT%1").arg(k + 1), anno);
        Griglia().Intesta_colonna(QStringLiteral("QTAFAT%1").arg(k + 1), anno);
    }
    // Group rows of level k sit k - 1 deep; quantities only where they do
    // not mix articles (or everywhere when carried up).
    const int da = Quantita_da_livello();
    const bool piede = Piede_quantita();
    for (int k = 1; k <= 6; ++k) {
        const QString campo = QStringLiteral("QTAFAT%1").arg(k);
        // Turns the level counted from 1 into a depth counted from 0: level 3 becomes depth 2,
        // while both 0 and 1 start from the outermost group.
        Griglia().Somme_da_livello(campo, da == 0 ? 0 : da - 1);
        Lista_selezione &l = Griglia().Lista();
        l.Modifica_colonna(l.Colonna(campo), [piede](ui::GridColumn &c) {
            c.footerSummary = piede ? ui::Summary::Sum : ui::Summary::None;
        });
    }
}

// Gives the workbook's heading for a level. Only levels whose wording differs from the general
// titolo_cartella are listed; the others fall through to it, and a disabled level has no heading.
QString Fatturati_righe::Titolo_cartella_livello(Livello l) const
{
    switch (l) {
    case Livello::Disattivato:
        return {};
    case Livello::Codice_iso:
        return QStringLiteral("Codice Iso");
    case Livello::Regione:
    case Livello::Regione_provincia:
        return QStringLiteral("Regione");
    case Livello::Status:
        return QStringLiteral("Status Cliente");
    case Livello::Gruppo:
        return QStringLiteral("Gruppo Cliente");
    case Livello::Categoria:
        return QStringLiteral("Categoria Cliente");
    case Livello::Articolo_codice:
        return QStringLiteral("Codice e Descrizione");
    case Livello::Articolo_descrizione:
        return QStringLiteral("Descrizione Articolo");
    case Livello::Classe_sconti:
        return QStringLiteral("Classe di Sconto");
    case Livello::Agente_documento:
        return QStringLiteral("Agente");
    default:
        return Tipo_di(l).titolo_cartella;
    }
}

// Lays out the workbook as the level columns GR1, GR2 and so on, then six amounts, then six
// quantities when some level may show them. It relies on Livelli, Numero_livelli and
// Anno_elaborazione of the last run, so it is meaningful only after one.
Piano_statistica Fatturati_righe::Piano_cartella() const
{
    Piano_statistica p;
    p.titolo = Titolo_cartella() + ME_DATAELAB->text();
    p.orizzontale = true;
    for (int i = 0; i < Numero_livelli; ++i) {
        const Livello l = Livelli[size_t(i)];
        p.livelli.push_back({QStringLiteral("GR%1").arg(i + 1), Titolo_cartella_livello(l), l == Livello::Cliente});
    }
    for (int k = 0; k < 6; ++k) {
        Colonna_statistica c;
        c.titolo = QString::number(Anno_elaborazione - k);
        c.campo = QStringLiteral("IMPFAT%1").arg(k + 1);
        p.colonne.push_back(c);
    }
    const int da = Quantita_da_livello();
    if (da <= 4)
        for (int k = 0; k < 6; ++k) {
            Colonna_statistica c;
            c.titolo = QString::number(Anno_elaborazione - k);
            c.campo = QStringLiteral("QTAFAT%1").arg(k + 1);
            // The third section applies to zero and shows no digit, so years without sales stay
            // blank.
            c.formato = QStringLiteral("#0;-#0;#");
            c.da_livello = da;
            c.decimali = Decimali_quantita_cartella();
            c.totale = false;
            c.banda = QStringLiteral("QUANTITA'");
            p.colonne.push_back(c);
        }
    return p;
}

void Fatturati_righe::TB_EXCELClick()
{
    if (Risultato())
        Esporta_cartella(Piano_cartella(), File_excel());
}

QString Fatturati_righe::Articoli_intestazione() const
{
    return m_articoli ? m_articoli->Intestazione() : QString();
}

QString Fatturati_righe::Intestazione_2() const
{
    return QStringLiteral("Sel.Doc. : ") + CB_DOC->currentText();
}

// Pairs each label name of the print template with its text. Intestazione_1 and Intestazione_2 are
// virtual, so a derived form can change a heading without rebuilding the list.
std::vector<std::pair<QString, QString>> Fatturati_righe::Etichette() const
{
    std::vector<std::pair<QString, QString>> e{{QStringLiteral("LBS_INTESTAZIONE"), Intestazione_livelli()},
                                               {QStringLiteral("LBS_INTE1"), Intestazione_1()},
                                               {QStringLiteral("LBS_INTE2"), Intestazione_2()}};
    Etichette_periodo_anni(e);
    return e;
}

// Gathers what the print needs to know about the levels. Prepara_stampa and Pipeline_righe each
// build it anew from the same members, so the report and its rows agree as long as no check runs
// in between.
Contratto_stampa_statistica Fatturati_righe::Contratto() const
{
    Contratto_stampa_statistica c;
    for (int i = 0; i < Numero_livelli; ++i) {
        const Livello l = Livelli[size_t(i)];
        const int n = Codice_livello(l);
        c.livelli.push_back({.tipo = n, .prefisso = Prefisso_livello(n), .cliente = l == Livello::Cliente});
    }
    c.anno = Anno_elaborazione;
    // Describes the innermost level, so at least one level must be active: with Numero_livelli at
    // 0 the index would be out of range.
    c.descrizione = Descrizione_livello(Codice_livello(Livelli[size_t(Numero_livelli - 1)]));
    c.livello_articolo = Livello_articolo;
    c.riporto_quantita = Riporto_quantita();
    c.quantita_per_livello = true;
    c.etichette = Etichette();
    return c;
}

void Fatturati_righe::Prepara_stampa(report::Report &r)
{
    Applica_contratto_stampa(r, Contratto());
}

std::unique_ptr<report::Pipeline> Fatturati_righe::Pipeline_righe()
{
    return Pipeline_contratto(Contratto());
}

} // namespace vorn
