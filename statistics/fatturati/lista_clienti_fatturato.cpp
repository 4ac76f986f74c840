/*
 * Builds and runs the selection page shared by the customer turnover lists. A
 * Pagina_clienti_fatturato tells the constructor which optional rows and combos to create, and
 * later methods test the optional ones for null before reading them. Apri_tabelle loads the tables
 * and two settings, Controlli_con_costi validates dates, levels and the right to see costs,
 * Richiesta turns the controls into a request, and Passi turns a chain of phases into steps. Print
 * labels and levels come from Etichette and Contratto, which use the state left by the checks and
 * by Passi. The free functions at the top format percentages and define the cost columns for
 * workbook layout and grid.
 */
#include "statistics/fatturati/lista_clienti_fatturato.h"

#include "selezioni/lista_selezione.h"
#include "selezioni/selezione_conti.h"
#include "statistics/comune/etichette_clienti.h"
#include "statistics/comune/filtri_articoli_statistica.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/password_amministratore.h"
#include "lib/liste/liste.h"
#include "lib/statistiche/fatturati/fatturati_articoli.h"
#include "lib/statistiche/piattaforma/anni_precedenti.h"
#include "lib/statistiche/piattaforma/cartella_statistica.h"
#include "lib/statistiche/piattaforma/percentuali.h"
#include "lib/statistiche/piattaforma/stampa_statistica.h"
#include "platform/report/pipeline.h"
#include "platform/report/report_model.h"
#include "platform/ui/controls.h"
#include "platform/ui/message_flags.h"
#include "platform/ui/services.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>

namespace vorn {

namespace {

// Rounds, drops trailing zeros and puts a decimal comma: with two decimals 12.5 goes through
// "12.50" and "12.5" to "12,5%", and 30 through "30.00" and "30." to "30%". decimali must be at
// least 1, because without a decimal point the loop would also eat the zeros of a whole number.
QString testoPercentualeListe(double x, int decimali)
{
    const double v = Arrotonda(decimali, x);
    // Tested after the rounding, so a value such as 0.004 with two decimals is left blank instead
    // of reading "0%".
    if (v == 0)
        return {};
    QString t = QString::number(v, 'f', decimali);
    while (t.endsWith(u'0'))
        t.chop(1);
    if (t.endsWith(u'.'))
        t.chop(1);
    return t.replace(u'.', u',') + u'%';
}

} // namespace

QString Testo_percentuale_liste(double x)
{
    return testoPercentualeListe(x, 2);
}

// Shares take one decimal more than percentages: 12.3456 reads "12,346%" here and "12,35%" in
// Testo_percentuale_liste.
QString Testo_quota_liste(double x)
{
    return testoPercentualeListe(x, 3);
}

double Percentuale_liste(double a, double b)
{
    return Arrotonda(2, Scostamento_percentuale(a, b));
}

// The percentage is computed from the fields a and b and not added up, since a sum of percentages
// means nothing on a group row. The order of the two names matters: the first arrives as s[0], the
// second as s[1].
ui::GridColumn Colonna_percentuale_liste(const char *campo, const QString &titolo, int banda, const char *a,
                                         const char *b)
{
    ui::GridColumn c = Griglia_statistica::Rapporto(
        campo, titolo, banda, {QString::fromLatin1(a), QString::fromLatin1(b)},
        [](const std::vector<double> &s) { return Percentuale_liste(s[0], s[1]); }, Testo_percentuale_liste);
    // As wide as its heading ("% di scostamento").
    c.width = std::max(c.width, QFontMetrics(QApplication::font()).horizontalAdvance(titolo) + 16);
    return c;
}

// Appends two blocks of five columns, one for each k. The field names and the order of the pair
// behind MARGINE must match Colonne_costi_griglia, or grid and workbook would show different
// figures under the same heading.
void Colonne_costi_layout(Layout_colonne_statistica &l, const QString &importo)
{
    // The third section is a single space, so a zero margin leaves the cell looking empty.
    const QString percento = QStringLiteral("#0.##%;-#0.##%; ");
    for (int k = 1; k <= 2; ++k) {
        const QString n = QString::number(k);
        l.colonne.push_back({QStringLiteral("COSFAT") + n, QStringLiteral("Costo ") + n, importo});
        // The margin compares the cost with FATXCOS, the turnover shown as "su Fatturato" beside
        // it.
        l.colonne.push_back({QStringLiteral("MARGINE") + n,
                             QStringLiteral("% Margine"),
                             percento,
                             false,
                             {},
                             QStringLiteral("FATXCOS") + n,
                             QStringLiteral("COSFAT") + n});
        l.colonne.push_back({QStringLiteral("FATXCOS") + n, QStringLiteral("su Fatturato"), importo});
        l.colonne.push_back({QStringLiteral("DIFFATCOS") + n, QStringLiteral("Differenza"), importo});
        l.colonne.push_back({QStringLiteral("SENCOS") + n, QStringLiteral("Senza Costo"), QStringLiteral("#0;-#0; ")});
    }
}

// The grid's version of the same ten columns, with the wording of two headings left to the caller.
// prima is the band of the first block: with 3, the columns ending in 1 go to band 3 and those
// ending in 2 to band 4.
void Colonne_costi_griglia(Griglia_statistica::Impostazioni &g, int prima, const QString &margine, const QString &senza)
{
    for (int k = 1; k <= 2; ++k) {
        const int banda = prima + k - 1;
        // Returns the byte array by value; each constData() below stays valid only until the end
        // of the statement that calls it, so the pointer must not be stored.
        auto nome = [k](const char *c) { return QStringLiteral("%1%2").arg(QLatin1String(c)).arg(k).toLatin1(); };
        g.colonne.push_back(Griglia_statistica::Importo(nome("COSFAT").constData(), QStringLiteral("Costo"), banda));
        g.colonne.push_back(Colonna_percentuale_liste(nome("MARGINE").constData(), margine, banda,
                                                      nome("FATXCOS").constData(), nome("COSFAT").constData()));
        g.colonne.push_back(
            Griglia_statistica::Importo(nome("FATXCOS").constData(), QStringLiteral("su Fatturato"), banda));
        g.colonne.push_back(
            Griglia_statistica::Importo(nome("DIFFATCOS").constData(), QStringLiteral("Differenza"), banda));
        g.colonne.push_back(
            Griglia_statistica::Importo(nome("SENCOS").constData(), senza, banda, QStringLiteral("@ZE 9999999")));
    }
}

// The article tables are opened only for pages with the article panel, while the customer table is
// always opened. The panel receives pointers to them, so this object has to outlive it.
struct Lista_clienti_fatturato::Dati
{
    Tabella catalogo{QStringLiteral("TABM2")};
    Tabella clienti{QStringLiteral("CLIENTI")};
    Tabella articoli{QStringLiteral("ARTICOLI")}, tipostma{QStringLiteral("TIPOSTMA")},
        tipoprod{QStringLiteral("TIPOPROD")}, gruppi{QStringLiteral("GRUPPI")}, classi{QStringLiteral("CLASSI")};
    QString modello; // the form's own template (without costs)
};

// Creates the controls in the order in which they appear. Filters and choices are first collected
// in lists and handed to Righe_pagina afterwards, because a compact page can pair two rows only
// when it knows the neighbour.
Lista_clienti_fatturato::Lista_clienti_fatturato(QWidget *owner, Configurazione_statistica conf,
                                                 Pagina_clienti_fatturato pagina)
    : Statistica_base(owner, std::move(conf)), m_pagina(std::move(pagina)), d(std::make_unique<Dati>()),
      m_filtri(std::make_unique<Filtri_conti>(this))
{
    m_filtri->Liste_proprie();
    m_filtri->Codici_se_cambiati();
    // Remembered before anything can switch templates, so that Scegli_modello can return to it
    // when the costs are turned off.
    d->modello = Configurazione().modello;
    Accanto(ME_DATAELAB, Image4);
    Campi_cliente(&d->clienti);
    if (!m_pagina.suggerimento_cliente.isEmpty())
        BTR_CLIENTE->setToolTip(m_pagina.suggerimento_cliente);
    TB_CONF->setToolTip(QStringLiteral("F10 - Conferma la lista"));
    // The filter rows, one a row or (compatta) two a row.
    std::vector<std::pair<QString, std::vector<QWidget *>>> righe;
    // Creates one coded filter with its button and description label, stores the label through the
    // pointer passed in, and queues the row. It returns the plain edit, which the callers cast to
    // the class they expect.
    auto filtro = [this, &righe](const char *nome, const QString &titolo, int larghezza, ui::DescLabel **descrizione) {
        const Campo_filtro_conti c = Filtro_conti(*m_filtri, nome, larghezza);
        // A code 0 stays as typed: sought, it opens the list.
        if (auto *numero = dynamic_cast<ui::AlignEdit *>(c.edit))
            numero->setTextass(false);
        *descrizione = c.etichetta;
        righe.push_back({titolo, {c.edit, c.pulsante, c.etichetta}});
        return c.edit;
    };
    // These casts are unchecked: they rely on Filtro_conti making a CodeEdit for the ED_ names and
    // an AlignEdit for the AE_ names used here.
    ED_CODISO = static_cast<ui::CodeEdit *>(filtro("ED_CODISO", QStringLiteral("Codice Iso"), 2, &LB_D_CODISO));
    ED_STATUS = static_cast<ui::CodeEdit *>(filtro("ED_STATUS", QStringLiteral("Status"), 2, &LB_D_STATUS));
    // Built directly, without button or description, as the group is entered as free text of up to
    // twelve characters.
    ED_GRUPPO = new ui::CodeEdit(dxTS_DATI, QStringLiteral("ED_GRUPPO"), 12);
    righe.push_back({QStringLiteral("Gruppo"), {ED_GRUPPO}});
    AE_COD_REG = static_cast<ui::AlignEdit *>(filtro("AE_COD_REG", QStringLiteral("Regione"), 4, &LB_D_COD_REG));
    AE_COD_AGE = static_cast<ui::AlignEdit *>(filtro("AE_COD_AGE", QStringLiteral("Agente"), 4, &LB_D_COD_AGE));
    ED_CATEGORIA = static_cast<ui::CodeEdit *>(filtro("ED_CATEGORIA", QStringLiteral("Categoria"), 2, &LB_D_CATEGORIA));
    AE_COD_ZON = static_cast<ui::AlignEdit *>(filtro("AE_COD_ZON", QStringLiteral("Zona"), 4, &LB_D_COD_ZON));
    ED_PROV = static_cast<ui::CodeEdit *>(filtro("ED_PROV", QStringLiteral("Provincia"), 2, &LB_D_PROV));
    ED_DACAP = new ui::CodeEdit(dxTS_DATI, QStringLiteral("ED_DACAP"), 5);
    ED_ACAP = new ui::CodeEdit(dxTS_DATI, QStringLiteral("ED_ACAP"), 5);
    righe.push_back({m_pagina.da_cap, {ED_DACAP}});
    righe.push_back({m_pagina.a_cap, {ED_ACAP}});
    Righe_pagina(righe);
    if (m_pagina.articoli) {
        ED_ARTMOV = new ui::CodeEdit(dxTS_DATI, QStringLiteral("ED_ARTMOV"), 20);
        // Wide enough for twenty capital W, so a code of full length stays visible whatever its
        // letters.
        ED_ARTMOV->setMinimumWidth(QFontMetrics(ED_ARTMOV->font()).horizontalAdvance(QString(20, u'W')) + 12);
        BTR_ARTMOV = new ui::LookupButton(dxTS_DATI, QStringLiteral("BTR_ARTMOV"));
        BTR_ARTMOV->setToolTip(QStringLiteral("Ricerca il codice"));
        // Clicking the button leaves the keyboard focus where it was.
        BTR_ARTMOV->setFocusPolicy(Qt::NoFocus);
        // m_articoli is created a few lines below; the lambda reads it only on a click, when it is
        // already set.
        QObject::connect(BTR_ARTMOV, &QToolButton::clicked, this, [this] { m_articoli->Lista_articolo(ED_ARTMOV); });
        Riga(QStringLiteral("Articolo movimentato"), {ED_ARTMOV, BTR_ARTMOV});
        m_articoli = std::make_unique<Filtri_articoli_statistica>(
            dxTS_DATI, Tabelle_filtri_articoli{&d->articoli, &d->tipostma, &d->tipoprod, &d->gruppi, &d->classi},
            [this](const QString &t, std::initializer_list<QWidget *> c) { Riga(t, c); },
            [this](const char *nome) { return Descrizione(nome); });
    }
    Campi_periodo(m_pagina.da_data, m_pagina.a_data);

    std::vector<std::pair<QString, std::vector<QWidget *>>> scelte;
    // Creates a combo and queues its row. The order of calls fixes both the layout and, on a
    // compact page, which choices share a line. Richiesta reads the combos by index, so the items
    // cannot be reordered on their own.
    auto combo = [this, &scelte](const char *nome, const QString &titolo, const QStringList &voci) {
        auto *c = new ui::ComboBox(dxTS_DATI, QString::fromLatin1(nome));
        c->addItems(voci);
        scelte.push_back({titolo, {c}});
        return c;
    };
    CB_DOC = combo("CB_DOC", m_pagina.titolo_documenti,
                   {QStringLiteral("Tutti"), QStringLiteral("da Fatture"), QStringLiteral("da Vendite al dettaglio"),
                    QStringLiteral("da Ricevute FIscali")});
    if (m_pagina.tipo_lista)
        CB_TIPOLISTA = combo("CB_TIPOLISTA", QStringLiteral("Tipo lista"),
                             {QStringLiteral("Solo voci movimentate"), QStringLiteral("Tutti")});
    if (m_pagina.merce)
        CB_MERCE = combo("CB_MERCE", QStringLiteral("Considera fatturato"),
                         {QStringLiteral("su Merce"), QStringLiteral("su Merce + Spese/Altro")});
    if (m_pagina.riporto) {
        CB_FATTURATO = combo("CB_FATTURATO", QStringLiteral("Riporto Fatturato"),
                             {QStringLiteral("anno corrente"), QStringLiteral("anno correnre e precedente completo"),
                              QStringLiteral("anno correnre e precedente mensile")});
        // Connected after the items are in, so filling the combo does not trigger a template
        // change while the page is still being built.
        QObject::connect(CB_FATTURATO, &QComboBox::currentIndexChanged, this, [this] { Scegli_modello(); });
    }
    // The two-a-row page takes the quantity rule before the costs.
    if (m_pagina.costo_qta && m_pagina.compatta)
        CB_QTA = combo("CB_QTA", m_pagina.titolo_qta, m_pagina.voci_qta);
    if (m_pagina.costo) {
        // The five items follow the order of Scelta_costo, to which Richiesta casts the index
        // directly.
        CB_COSTO = combo("CB_COSTO", QStringLiteral("Costo del fatturato"),
                         {QStringLiteral("Nessuno"), QStringLiteral("Ultimo o Medio"), QStringLiteral("Medio o Ultimo"),
                          QStringLiteral("Ultimo"), QStringLiteral("Medio")});
        QObject::connect(CB_COSTO, &QComboBox::currentIndexChanged, this, [this] { Scegli_modello(); });
    }
    if (m_pagina.ordina)
        CB_ORDINA = combo("CB_ORDINA", QStringLiteral("Ordina per"),
                          {QStringLiteral("Fatturato"), QStringLiteral("% di Margine")});
    if (m_pagina.costo_qta && !m_pagina.compatta)
        CB_QTA = combo("CB_QTA", m_pagina.titolo_qta, m_pagina.voci_qta);
    // Needs CB_COSTO as well as its own flag, because that combo enables and resets it.
    if (m_pagina.altro_costo && CB_COSTO) {
        CB_ALTROCOSTO = combo("CB_ALTROCOSTO", QStringLiteral("Altro costo"),
                              {QStringLiteral("Nessuno"), QStringLiteral("Lavorazione"), QStringLiteral("Altro"),
                               QStringLiteral("Entrambi")});
        // Enabled while a cost is chosen; back to "Nessuno" without one.
        QObject::connect(CB_COSTO, &QComboBox::currentIndexChanged, this, [this](int i) {
            if (i <= 0)
                CB_ALTROCOSTO->setCurrentIndex(0);
            CB_ALTROCOSTO->setEnabled(i > 0);
        });
    }
    Righe_pagina(scelte);
    Campi_livelli(m_pagina.voci, m_pagina.regole, m_pagina.titolo_livelli, m_pagina.suffisso_livelli);
    Salto(CB_RAG[3], ME_DATAELAB);
}

Lista_clienti_fatturato::~Lista_clienti_fatturato() = default;

// Adds the queued rows to the page, one a line or, when compatta, two: the ten filter rows become
// five lines. The title of the second row turns into a label set between the two groups of
// widgets.
void Lista_clienti_fatturato::Righe_pagina(const std::vector<std::pair<QString, std::vector<QWidget *>>> &righe)
{
    const size_t passo = m_pagina.compatta ? 2 : 1;
    for (size_t i = 0; i < righe.size(); i += passo) {
        std::vector<QWidget *> w = righe[i].second;
        // With an odd number of rows the last one has no partner and stands alone.
        if (passo == 2 && i + 1 < righe.size()) {
            auto *t = new QLabel(righe[i + 1].first, dxTS_DATI);
            t->setContentsMargins(12, 0, 0, 0);
            w.push_back(t);
            w.insert(w.end(), righe[i + 1].second.begin(), righe[i + 1].second.end());
        }
        Riga(righe[i].first, w);
    }
}

// Any table that cannot be opened makes the whole opening fail. The article tables and TAB_MAG are
// touched only when the page asks for them, so other pages do not depend on them.
bool Lista_clienti_fatturato::Apri_tabelle()
{
    if (!Apri_archivi(false, {&d->clienti}, {}, d->catalogo, true))
        return false;
    if (m_pagina.articoli &&
        !Apri_archivi(false, {&d->articoli, &d->tipostma, &d->tipoprod, &d->gruppi, &d->classi}, {}, d->catalogo, true))
        return false;
    if (m_pagina.tab_mag) {
        // Needed only for two settings in its first record, so it is a local table closed straight
        // after reading. An empty table leaves both settings false.
        Tabella tab_mag(QStringLiteral("TAB_MAG"));
        if (!Apri_tabella(tab_mag, false))
            return false;
        tab_mag.GoTop();
        Prezzi_ivati = !tab_mag.Eof() && tab_mag.GetTrimString("SCORPORO").toUpper() == u"S";
        // ATINPTOT as stored: a lower-case "s" does not free the costs.
        Costi_per_tutti = !tab_mag.Eof() && tab_mag.GetTrimString("ATINPTOT") == u"S";
        tab_mag.Close();
    }
    return true;
}

QWidget *Lista_clienti_fatturato::Primo_campo() const
{
    return ME_DATAELAB;
}

int Lista_clienti_fatturato::Lista_clienti(Tabella &t)
{
    return Apri_lista_conti(t, Mmcc(), Ssss(), QStringLiteral("Clienti"), QStringLiteral("Ragione Sociale"), false);
}

// Offers the field being left to one handler after another: the moved-article code first, then the
// article panel, which answers true when the field is its own, and last the customer filters,
// which take line edits only.
void Lista_clienti_fatturato::Uscita_campo(QWidget *w, bool cambiato)
{
    if (m_articoli) {
        if (w == ED_ARTMOV) {
            m_articoli->Uscita_articolo(ED_ARTMOV, cambiato);
            return;
        }
        if (m_articoli->Uscita(w, cambiato))
            return;
    }
    if (auto *e = qobject_cast<QLineEdit *>(w))
        m_filtri->Uscita(e, cambiato);
}

void Lista_clienti_fatturato::Azzera_variabili()
{
    Statistica_base::Azzera_variabili();
    Pulisci_filtri_clienti(*this);
    if (m_articoli) {
        m_articoli->Azzera();
        ED_ARTMOV->clear();
    }
    // The combos below may not exist yet at this point; CB_DOC is present on every page, so it
    // stands for all of them.
    if (!CB_DOC)
        return;
    // The casts bring the different pointers to one type for the list, and combos the page does
    // not have are skipped as null.
    for (QComboBox *c :
         {static_cast<QComboBox *>(CB_TIPOLISTA), static_cast<QComboBox *>(CB_MERCE),
          static_cast<QComboBox *>(CB_COSTO), static_cast<QComboBox *>(CB_QTA), static_cast<QComboBox *>(CB_FATTURATO),
          static_cast<QComboBox *>(CB_ORDINA), static_cast<QComboBox *>(CB_RAG[0]), static_cast<QComboBox *>(CB_RAG[1]),
          static_cast<QComboBox *>(CB_RAG[2]), static_cast<QComboBox *>(CB_RAG[3])})
        if (c)
            c->setCurrentIndex(0);
    CB_DOC->setCurrentIndex(1);
    // Reset explicitly, because the handler on CB_COSTO runs only when its index changes and not
    // when it was already at "Nessuno".
    if (CB_ALTROCOSTO) {
        CB_ALTROCOSTO->setCurrentIndex(0);
        CB_ALTROCOSTO->setEnabled(false);
    }
    // The lists without a default period start with blank dates.
    if (!Configurazione().date_anno) {
        ME_DATAINI->clear();
        ME_DATAFIN->clear();
    }
    // Called here for the same reason: if the combos were already at their first item, no signal
    // has chosen the template.
    Scegli_modello();
    ME_DATAELAB->setDate(Oggi());
    ME_DATAELAB->setFocus();
}

// Picks the print template from the current choices. Pages without modello_costi have a single
// template and keep it.
void Lista_clienti_fatturato::Scegli_modello()
{
    if (m_pagina.modello_costi.isEmpty())
        return;
    // The costs, or the previous year month by month, take the other template.
    const bool altro = CB_COSTO ? CB_COSTO->currentIndex() > 0 : CB_FATTURATO && CB_FATTURATO->currentIndex() == 2;
    const QString nome = altro ? m_pagina.modello_costi : d->modello;
    // The lambda holds its own copy of the name, so it stays usable after this method returns.
    Cambia_modello(nome, [nome] { return Layout_statistica(nome); }, {});
}

// Settles the template first, so the inherited handler works on the one that suits the current
// choices.
void Lista_clienti_fatturato::Image4DblClick()
{
    Scegli_modello();
    Statistica_base::Image4DblClick();
}

int Lista_clienti_fatturato::Numero_voce(Livello l) const
{
    return m_pagina.voci.Numero(l);
}

// Names a level for headings. With di_cliente, status, group and category are marked as the
// customer's; without it they keep the wording of the level list. Both customer levels read
// "Cliente", and region with province reads "Regione".
QString Lista_clienti_fatturato::Titolo_livello(Livello l, bool di_cliente)
{
    switch (l) {
    case Livello::Status:
        return di_cliente ? QStringLiteral("Status Cliente") : Tipo_di(l).voce;
    case Livello::Gruppo:
        return di_cliente ? QStringLiteral("Gruppo Cliente") : Tipo_di(l).voce;
    case Livello::Categoria:
        return di_cliente ? QStringLiteral("Categoria Cliente") : Tipo_di(l).voce;
    case Livello::Disattivato:
        return {};
    case Livello::Cliente_dati_completi:
    case Livello::Cliente_ragione:
        return QStringLiteral("Cliente");
    case Livello::Regione_provincia:
        return QStringLiteral("Regione");
    case Livello::Agente_documento:
        return QStringLiteral("Agente");
    default:
        return Tipo_di(l).voce;
    }
}

// Reads the four level combos into Livelli and validates the combination. Livelli is overwritten
// even when the check fails, while Numero_livelli and Livello_articolo change only on success, so
// nothing should use them together after a false result.
bool Lista_clienti_fatturato::Controlla_livelli_pagina()
{
    for (int i = 0; i < 4; ++i)
        Livelli[size_t(i)] = m_pagina.voci.Tipo(i, CB_RAG[size_t(i)]->currentIndex());
    const Esito_livelli e = Controlla_livelli(Livelli, m_pagina.regole);
    if (!e.ok()) {
        Mostra_messaggio(e.messaggio);
        CB_RAG[0]->setFocus();
        return false;
    }
    // Both functions share their names with members of the class, hence the explicit namespace.
    Numero_livelli = vorn::Numero_livelli(Livelli);
    Livello_articolo = vorn::Livello_articolo(Livelli);
    return true;
}

// The order keeps the password request behind the simple checks: it appears only when dates and
// levels are already acceptable. Controlla_selezioni runs last.
bool Lista_clienti_fatturato::Controlli_con_costi()
{
    if (!Date_selezionate())
        return false;
    if (!Controlla_livelli_pagina() || !Diritto_costi())
        return false;
    return Controlla_selezioni();
}

// Passes without asking when the page has no cost combo, no cost is chosen, the setting read from
// TAB_MAG opens costs to everyone, or the user is an administrator. Otherwise the answer is that
// of the password request.
bool Lista_clienti_fatturato::Diritto_costi()
{
    if (!CB_COSTO || CB_COSTO->currentIndex() == 0 || Costi_per_tutti || Sessione_corrente().Amministratore)
        return true;
    const QString messaggio =
        !m_pagina.messaggio_costi.isEmpty()
            ? m_pagina.messaggio_costi
            : QStringLiteral(
                  "ATTENZIONE !\n\nUtente non abilitato ad alcune operazioni.\n\nPer effettuare la lista con "
                  "la specifica del Costo Fatturato\ne relativa % di Margine bisogna inputare la Password.");
    return Richiesta_password_amministratore({}, messaggio, PSW_AMMINISTRATORE, {});
}

// Translates the controls into a request that no longer depends on the page. A choice the page
// does not offer counts as its first item, so its flag stays false and riporto stays 0. It reads
// Livelli, so Controlla_livelli_pagina must have run first.
Richiesta_liste_clienti Lista_clienti_fatturato::Richiesta() const
{
    Richiesta_liste_clienti r;
    r.livelli = Livelli;
    // Follows the item order of CB_DOC; the clamp sends an unselected combo, index -1, to the
    // first entry.
    static constexpr std::array kDocumentiListe{Documenti_fatturato::Tutti, Documenti_fatturato::Fatture,
                                                Documenti_fatturato::Vendite_dettaglio, Documenti_fatturato::Ricevute};
    r.documenti = kDocumentiListe[size_t(std::clamp(CB_DOC->currentIndex(), 0, 3))];
    r.mmcc = Mmcc();
    r.ssss = Ssss();
    r.filtri = Filtri_clienti();
    r.tutti = CB_TIPOLISTA && CB_TIPOLISTA->currentIndex() == 1;
    r.merce_e_spese = CB_MERCE && CB_MERCE->currentIndex() == 1;
    if (CB_COSTO)
        r.costo = static_cast<Scelta_costo>(std::clamp(CB_COSTO->currentIndex(), 0, 4));
    r.prezzi_ivati = Prezzi_ivati;
    r.quantita_merce = CB_QTA && CB_QTA->currentIndex() == 1;
    r.per_margine = CB_ORDINA && CB_ORDINA->currentIndex() == 1;
    r.riporto = CB_FATTURATO ? CB_FATTURATO->currentIndex() : 0;
    // The session's working year takes precedence; the processing year is used only when the
    // session has none above zero.
    r.anno_lavoro = Sessione_corrente().Anno_lavoro > 0 ? Sessione_corrente().Anno_lavoro : Anno_elaborazione;
    return r;
}

bool Lista_clienti_fatturato::Passi(Catena_liste_clienti c, std::vector<Passo_statistica> &passi)
{
    // Kept for Contratto, which prints the full customer block only when the chain provides
    // complete data. Passi therefore has to run before the print is prepared.
    Dati_completi = c.dati_completi;
    // A year listed twice in AREEDIT or without its folder is told by the
    // year lookup itself; one not listed is left out in silence.
    Messaggi_anni_esclusi(c.anni_esclusi);
    return Passi_fatturati(c.fasi, c.avvisi, passi, true);
}

// Builds the print labels. The levels are named by the text showing in their combos, joined with "
// + ". The period line adapts to the valid dates: both give "dal ... al ...", a start alone "dal
// ...", an end alone "fino al ...", and none leaves it empty.
std::vector<std::pair<QString, QString>> Lista_clienti_fatturato::Etichette() const
{
    const auto [inte1, inte2] = Filtri_stampa_clienti(*this);
    QStringList titoli;
    for (int i = 0; i < Numero_livelli; ++i)
        titoli << CB_RAG[size_t(i)]->currentText();
    const QString dal = Data_iniziale.isValid() ? Data_iniziale.toString(QStringLiteral("dd.MM.yyyy")) : QString();
    const QString al = Data_finale.isValid() ? Data_finale.toString(QStringLiteral("dd.MM.yyyy")) : QString();
    const QString anno = QString::number(Anno_elaborazione);
    QString periodo;
    if (!dal.isEmpty())
        periodo = QStringLiteral("Periodo ") + anno + QStringLiteral(" - dal ") + dal +
                  (al.isEmpty() ? QString() : QStringLiteral(" al ") + al);
    else if (!al.isEmpty())
        periodo = QStringLiteral("Periodo ") + anno + QStringLiteral(" - fino al ") + al;
    QString precedente;
    // Previous years are described only for a closed period; with either date missing the label
    // stays blank.
    if (!dal.isEmpty() && !al.isEmpty())
        precedente = Stesso_periodo ? QStringLiteral("Anni precedenti : stesso periodo")
                                    : QStringLiteral("Anni precedenti : periodo completo");
    return {{QStringLiteral("LBS_INTESTAZIONE"), QStringLiteral("per ") + titoli.join(QStringLiteral(" + "))},
            {QStringLiteral("LBS_INTE1"), inte1},
            {QStringLiteral("LBS_INTE2"), inte2},
            {QStringLiteral("LBS_PERIODO"), periodo},
            {QStringLiteral("LBS_PERIODOPRE"), precedente},
            {QStringLiteral("LBS_DATAELAB"), ME_DATAELAB->text()}};
}

// Words the period as Etichette does but without the year, putting prefisso in front. With no
// valid date it returns an empty text, prefix included.
QString Lista_clienti_fatturato::Periodo_dal_al(const QString &prefisso) const
{
    const QString dal = Data_iniziale.isValid() ? Data_iniziale.toString(QStringLiteral("dd.MM.yyyy")) : QString();
    const QString al = Data_finale.isValid() ? Data_finale.toString(QStringLiteral("dd.MM.yyyy")) : QString();
    if (!dal.isEmpty())
        return prefisso + QStringLiteral("dal ") + dal + (al.isEmpty() ? QString() : QStringLiteral(" al ") + al);
    if (!al.isEmpty())
        return prefisso + QStringLiteral("fino al ") + al;
    return {};
}

// Variant for templates with a single line of filters: the text of LBS_INTE2 is joined to
// LBS_INTE1, and the previous-years label is dropped.
std::vector<std::pair<QString, QString>> Lista_clienti_fatturato::Etichette_una_riga() const
{
    // The class name makes this a non-virtual call, so a derived class can build its own Etichette
    // on this method without endless recursion.
    std::vector<std::pair<QString, QString>> e = Lista_clienti_fatturato::Etichette();
    const auto [inte1, inte2] = Filtri_stampa_clienti(*this, true);
    const QString periodo = Periodo_dal_al({});
    std::vector<std::pair<QString, QString>> r;
    // Binds by reference, so the new texts are written into the local list before being copied to
    // the result.
    for (auto &[nome, testo] : e) {
        if (nome == u"LBS_INTE2" || nome == u"LBS_PERIODOPRE")
            continue;
        if (nome == u"LBS_INTE1")
            testo = inte1 + inte2;
        else if (nome == u"LBS_PERIODO")
            testo = periodo;
        r.emplace_back(nome, testo);
    }
    return r;
}

// Describes the active levels for the print. It combines Livelli and Numero_livelli from the
// checks with Dati_completi from Passi, so it belongs after both.
Contratto_stampa_statistica Lista_clienti_fatturato::Contratto() const
{
    Contratto_stampa_statistica c;
    for (int i = 0; i < Numero_livelli; ++i) {
        const Livello l = Livelli[size_t(i)];
        const int n = Numero_voce(l);
        // The level's own print prefix is the default; the three cases below replace it with the
        // wording of these lists.
        QString prefisso = Tipo_di(l).prefisso_stampa;
        if (l == Livello::Categoria)
            prefisso = QStringLiteral("Categoria ");
        else if (l == Livello::Sigla_documento)
            prefisso = QStringLiteral("Sigla Documento : ");
        else if (l == Livello::Codice_iso)
            prefisso = QStringLiteral("Codice ISO : ");
        c.livelli.push_back(
            {.tipo = n, .prefisso = prefisso, .cliente = l == Livello::Cliente_dati_completi && Dati_completi});
    }
    c.anno = Anno_elaborazione;
    c.livello_articolo = Livello_articolo;
    // The innermost level names the rows, so at least one level must be active for the index to be
    // valid.
    const Livello ultimo = Livelli[size_t(Numero_livelli - 1)];
    c.descrizione = Titolo_livello(ultimo) == u"Codice Iso" ? QStringLiteral("Codice ISO") : Titolo_livello(ultimo);
    c.etichette = Etichette();
    return c;
}

void Lista_clienti_fatturato::Prepara_stampa(report::Report &r)
{
    Applica_contratto_stampa(r, Contratto());
}

// Uses the same contract as Prepara_stampa, so the rows are grouped by the levels the report was
// prepared for.
std::unique_ptr<report::Pipeline> Lista_clienti_fatturato::Pipeline_righe()
{
    return Pipeline_contratto(Contratto());
}

void Lista_clienti_fatturato::TB_EXCELClick()
{
    Esporta_cartella(Piano_cartella(), m_pagina.file_excel);
}

} // namespace vorn
