/*
 * Runs a customer points statistic from its form to the rows and labels of its report, with a
 * previous year beside the current one when a folder for it can be opened. Controlli turns the
 * fields into the request, the periods and the open previous-year tables; Elabora then sums both
 * periods into one set of levels and writes them to the work table; Pipeline_righe and Etichette
 * hand rows and headings to the report. The steps share their results through members, so
 * Controlli has to come first. An empty m_precedenti means current year only.
 */
#include "statistics/analisi/u_ssclistpu.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/statistiche/piattaforma/anni_precedenti.h"
#include "lib/statistiche/piattaforma/tabelle_analisi.h"
#include "platform/report/pipeline.h"
#include "platform/ui/controls.h"
#include "platform/ui/services.h"

#include <QFile>
#include <QLabel>
#include <QToolButton>

namespace vorn {

TFM_SSCLISTPU *FM_SSCLISTPU = nullptr;

namespace form_punti {

Configurazione_analisi Configurazione_punti()
{
    Configurazione_analisi c;
    c.form = {.nome = QStringLiteral("FM_SSCLISTPU"),
              .titolo = QStringLiteral(" Clienti - Statistiche Punti"),
              .esegui = QStringLiteral(" F10 - Conferma"),
              .pannelli = true};
    c.lista.modello = QStringLiteral("Clienti - Statistiche Punti.RTM");
    c.lista.personale = false;
    // Read once at show; printed and designed as loaded.
    c.lista.caricamento = Lista_stampa::Caricamento_modello::Una_volta;
    c.lista.margini = true;
    // The designer is left open beside the selection, which stays.
    c.lista.designer_aperto = true;
    c.lista.designer_azzera = false;
    c.lista.vuoto = QStringLiteral("ATTENZIONE ! Dati inesistenti con le selezioni impostate.");
    c.lista.interno = &TFM_SSCLISTPU::Layout_interno;
    c.archivi = {QStringLiteral("FATMOV"), QStringLiteral("FATTURE")};
    // Elabora and Pipeline_righe take the front work table, so this one has to stay first if
    // others are added.
    c.lavoro = {Tabella_clifart()};
    return c;
}

// The previous year's tables in the order they are opened, with the name
// of each in its message.
struct Precedente
{
    // tabella serves as the file name before ".DBF", as the key in the folder map and as the table
    // name; nome only appears in the message.
    const char *tabella, *nome;
};
// Positions matter: Controlli reads the company record at index 9 and Elabora picks the others by
// number, so an entry inserted in the middle shifts both.
const Precedente kPrecedenti[] = {
    {"FATTURE", "Fatture"},        {"FATMOV", "Fatture Movimenti"},
    {"ARTICOLI", "Articoli"},      {"TIPOSTMA", "Status Codici Magazzino"},
    {"TIPOPROD", "Tipo Prodotti"}, {"CLIENTI", "Clienti"},
    {"GRUPPI", "Gruppi Prodotti"}, {"CLASSI", "Classi Prodotti"},
    {"AGENTI", "Agenti"},          {"DITTA", "Ditta"},
    {"FORNITOR", "Fornitori"},
};

// The fixed layout is relied on by Controlli, which keeps the first six characters ("15.03.") and
// puts another year after them. An invalid date gives an empty text.
QString Data_testo(const QDate &d)
{
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace form_punti

TFM_SSCLISTPU::TFM_SSCLISTPU(QWidget *owner) : Analisi_clienti_articoli(owner, form_punti::Configurazione_punti())
{
    using namespace form_punti;
    TB_CONF->setToolTip(QStringLiteral("F10 - Conferma la lista"));
    Campi_clienti_articoli();
    Data_elaborazione_dopo(ED_ARTSTATUS[4]);
    ME_DATAINI = Data("ME_DATAINI");
    ME_DATAFIN = Data("ME_DATAFIN");
    auto *a = new QLabel(QStringLiteral("A data"), dxTS_DATI);
    Riga(QStringLiteral("Da data"), {ME_DATAINI, a, ME_DATAFIN});
    CB_TIPOLISTA = new ui::ComboBox(dxTS_DATI, QStringLiteral("CB_TIPOLISTA"));
    // Controlli tests for index 1 ("Tutti") and the reset selects 0, so the order of the items is
    // part of the logic.
    CB_TIPOLISTA->addItems({QStringLiteral("Solo movimentati"), QStringLiteral("Tutti")});
    Riga(QStringLiteral("Tipo lista"), {CB_TIPOLISTA});
    TD_AREAP = new QLineEdit(dxTS_DATI);
    TD_AREAP->setObjectName(QStringLiteral("TD_AREAP"));
    TD_AREAP->setMinimumWidth(420);
    BT_AREAP = new QToolButton(dxTS_DATI);
    BT_AREAP->setObjectName(QStringLiteral("BT_AREAP"));
    BT_AREAP->setText(QStringLiteral("..."));
    // Keeps the button out of the Tab order, and a click leaves the focus where it was.
    BT_AREAP->setFocusPolicy(Qt::NoFocus);
    connect(BT_AREAP, &QToolButton::clicked, this, [this] { TD_AREAPClick(); });
    Riga(QStringLiteral("Area precedente"), {TD_AREAP, BT_AREAP});
    CB_DATEPERIODO = new ui::ComboBox(dxTS_DATI, QStringLiteral("CB_DATEPERIODO"));
    CB_DATEPERIODO->addItems({QStringLiteral("Anno intero"), QStringLiteral("Stesso periodo anno corrente")});
    Riga(QStringLiteral("Periodo precedente"), {CB_DATEPERIODO});
    Campi_livelli(Voci_scelte_punti());
    resize(1000, 700);
}

TFM_SSCLISTPU::~TFM_SSCLISTPU()
{
    using namespace form_punti;
    Chiudi_precedente();
}

// Also harmless with nothing open. Emptying the list makes Elabora skip its second pass, and year
// 0 blanks the previous-year headings in Etichette.
void TFM_SSCLISTPU::Chiudi_precedente()
{
    using namespace form_punti;
    for (const auto &t : m_precedenti)
        t->Close();
    m_precedenti.clear();
    m_anno_precedente = 0;
}

void TFM_SSCLISTPU::Azzera_variabili()
{
    using namespace form_punti;
    Chiudi_precedente();
    Analisi_clienti_articoli::Azzera_variabili();
    for (QComboBox *c : CB_RAG)
        c->setCurrentIndex(0);
    CB_TIPOLISTA->setCurrentIndex(0);
    CB_DATEPERIODO->setCurrentIndex(0);
    Tabella &d = Ditta();
    QString cartella;
    if (d.IsOpen()) {
        d.Refresh();
        d.GoTop();
        // The company's working year wins when positive, otherwise the session's: 2024 here
        // proposes the folder of 2023.
        const int anno = d.GetInteger("DI_ANNOLAV") > 0 ? d.GetInteger("DI_ANNOLAV") : Sessione_corrente().Anno_lavoro;
        // On failure the proposal becomes empty, which Controlli takes as "no previous year"
        // without showing a message.
        if (!Area_anno(anno - 1, cartella, nullptr, false))
            cartella.clear();
    }
    TD_AREAP->setText(cartella);
    AE_MMCC->setFocus();
}

void TFM_SSCLISTPU::TD_AREAPClick()
{
    using namespace form_punti;
    const QString c = ui::fileDialogs().folder(QStringLiteral("Area precedente"), TD_AREAP->text());
    // An empty answer, as after a cancelled dialog, leaves the typed folder alone.
    if (!c.isEmpty())
        TD_AREAP->setText(c);
}

// Only unusable levels stop the run. A previous year that cannot be opened is reported by
// Apri_precedente and the statistic goes on without it.
bool TFM_SSCLISTPU::Controlli()
{
    using namespace form_punti;
    std::array<int, 4> scelte{};
    if (!Leggi_livelli(scelte, m_livelli, m_intestazione))
        return false;
    m_richiesta.scelte = scelte;
    Tabella &d = Ditta();
    d.Refresh();
    d.GoTop();
    // Each bound falls back on its own: with only the end date filled in, the start still comes
    // from DI_DATAILA.
    m_da = Controllo_data(ME_DATAINI->text(), false, true) ? ME_DATAINI->date() : d.GetDate("DI_DATAILA");
    m_a = Controllo_data(ME_DATAFIN->text(), false, true) ? ME_DATAFIN->date() : d.GetDate("DI_DATAFLA");
    m_richiesta.selezione = Leggi_selezione();
    m_richiesta.tutti = CB_TIPOLISTA->currentIndex() == 1;
    m_periodo = QStringLiteral("Periodo elaborato dal ") + Data_testo(m_da) + QStringLiteral(" - ") + Data_testo(m_a);
    // Drops what an earlier run left, so that a run without a previous folder does not print the
    // old period or sum the old tables.
    m_periodo_pre.clear();
    Chiudi_precedente();
    QString cartella = TD_AREAP->text().trimmed();
    // A '/' is put before each file name later, so trailing separators go; a lone "/" is kept
    // because it is the root folder.
    while (cartella.endsWith(u'\\') || (cartella.size() > 1 && cartella.endsWith(u'/')))
        cartella.chop(1);
    if (!cartella.isEmpty() && Apri_precedente(cartella)) {
        // Index 9 is DITTA in kPrecedenti: the company record of the previous year, not the
        // current one.
        Tabella &dp = *m_precedenti[9];
        dp.GoTop();
        m_anno_precedente = dp.GetInteger("DI_ANNOLAV");
        if (CB_DATEPERIODO->currentIndex() == 1) {
            const QString anno = Numero_con_zeri(m_anno_precedente, 4);
            // Same day and month in the other year: 15.03.2024 with 2023 gives 15.03.2023. From
            // 29.02.2024 comes 29.02.2023, which does not exist, so the result is invalid and is
            // replaced below.
            m_da_pre = QDate::fromString(Data_testo(m_da).left(6) + anno, QStringLiteral("dd.MM.yyyy"));
            m_a_pre = QDate::fromString(Data_testo(m_a).left(6) + anno, QStringLiteral("dd.MM.yyyy"));
            // 29 February of a year without it: the last day of February.
            if (!m_da_pre.isValid())
                m_da_pre = QDate(m_anno_precedente, m_da.month(), 28);
            if (!m_a_pre.isValid())
                m_a_pre = QDate(m_anno_precedente, m_a.month(), 28);
        } else {
            // "Anno intero": the bounds come from the previous company record, whatever dates were
            // typed for the current period.
            m_da_pre = dp.GetDate("DI_DATAILA");
            m_a_pre = dp.GetDate("DI_DATAFLA");
        }
        m_periodo_pre = QStringLiteral("Periodo precedente dal ") + Data_testo(m_da_pre) + QStringLiteral(" - ") +
                        Data_testo(m_a_pre);
    }
    return true;
}

// All or nothing: m_precedenti ends up with the eleven tables in kPrecedenti order or with none,
// which is what allows access by index. It appends, so the caller must have emptied the list
// first, as Controlli does. Missing files and a folder of another company are ruled out before any
// table is opened.
bool TFM_SSCLISTPU::Apri_precedente(const QString &cartella)
{
    using namespace form_punti;
    for (const Precedente &p : kPrecedenti)
        if (!QFile::exists(cartella + u'/' + QString::fromLatin1(p.tabella) + QStringLiteral(".DBF"))) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nI Files nell'esercizio precedente sono inesistenti.\n"
                                            "Verranno considerati solo i dati correnti"));
            return false;
        }
    Tabella &d = Ditta();
    d.GoTop();
    if (!Area_della_ditta(cartella, d.GetString("DI_PARTITA"))) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nLa cartella indicata non contiene un esercizio di questa "
                                        "ditta.\nVerranno considerati solo i dati correnti"));
        return false;
    }
    Anno_area anno;
    anno.cartella = cartella;
    // The map takes a folder per table; here each name points to the same one.
    for (const Precedente &p : kPrecedenti)
        anno.file.insert(QString::fromLatin1(p.tabella), cartella);
    for (const Precedente &p : kPrecedenti) {
        auto t = std::make_unique<Tabella>(QString::fromLatin1(p.tabella));
        const bool indici = QString::fromLatin1(p.tabella) != u"AGENTI" && QString::fromLatin1(p.tabella) != u"DITTA";
        if (!Apri_tabella_anno(*t, anno, QString::fromLatin1(p.tabella), indici)) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile aprire il file ") + QString::fromUtf8(p.nome) +
                             QStringLiteral(" in esercizio precedente"));
            // Closes the tables opened before the failing one, so no partial set is left for
            // Elabora to index.
            Chiudi_precedente();
            return false;
        }
        m_precedenti.push_back(std::move(t));
    }
    return true;
}

Analisi_base::Esito TFM_SSCLISTPU::Elabora(Avanzamento *avanzamento)
{
    using namespace form_punti;
    SB_INFO->setPanelText(0, QStringLiteral(" Selezione Documenti in corso ..."));
    SB_INFO->setPanelText(1, QString());
    const auto t = [this](const char *nome) { return &Archivio(QString::fromLatin1(nome)); };
    // These four come from the current archives and serve both passes; the previous folder
    // supplies only the tables of kPrecedenti.
    const Tabelle_comuni_punti comuni{t("TAB_PRV"), t("TAB_REG"), t("ZONE"), t("TIPOSTAT")};
    // One accumulator for both passes: this is how current and previous figures meet on the same
    // row.
    Livelli_raggruppamento livelli(m_livelli, Campi_somme_punti());
    const Tabelle_punti correnti{t("FATTURE"), t("FATMOV"),   t("CLIENTI"),  t("ARTICOLI"), t("FORNITOR"),
                                 t("AGENTI"),  t("TIPOSTMA"), t("TIPOPROD"), t("GRUPPI"),   t("CLASSI")};
    // The flag is true for the current period and false for the previous one. If a pass is
    // abandoned, the method leaves before the work table is written.
    if (!Somma_punti_periodo(correnti, comuni, m_richiesta, m_da, m_a, true, livelli, avanzamento))
        return Esito::Abbandonato;
    if (!m_precedenti.empty()) {
        const auto p = [this](int i) { return m_precedenti[size_t(i)].get(); };
        // Same order as in correnti, expressed as kPrecedenti positions: 5 is CLIENTI, 2 ARTICOLI,
        // 10 FORNITOR, 8 AGENTI, then 3, 4, 6 and 7. Swapped numbers would still compile and read
        // the wrong tables.
        const Tabelle_punti precedenti{p(0), p(1), p(5), p(2), p(10), p(8), p(3), p(4), p(6), p(7)};
        if (!Somma_punti_periodo(precedenti, comuni, m_richiesta, m_da_pre, m_a_pre, false, livelli, avanzamento))
            return Esito::Abbandonato;
    }
    // Tested after both passes, since either may have added rows.
    if (livelli.Vuoto())
        return Esito::Vuoto;
    Tabella &clifart = *Tabelle_lavoro().front();
    Scrivi_punti(livelli, clifart);
    // The layout opens a group when its index value changes, so rows must arrive sorted and from
    // the top.
    clifart.SetOrder(1);
    clifart.GoTop();
    return Esito::Dati;
}

// Builds one of the three selection lines of the heading; a riga other than 1 or 2 gives the
// third, about articles. Filters left empty add nothing, so a line can come out blank.
QString TFM_SSCLISTPU::Righe_selezione(int riga) const
{
    using namespace form_punti;
    const auto codice = [this](QLineEdit *e, const QString &prima, const QString &dopo) {
        // Only the length of dopo is passed on: "   " becomes 3.
        return Pezzo_selezione(prima, e, Etichetta_campo(e->objectName()), int(dopo.size()));
    };
    QString s;
    if (riga == 1) {
        // Both halves of the customer code must be positive, or the customer is left out of the
        // line.
        if (Stringa_in_intero(AE_MMCC->text()) > 0 && Stringa_in_intero(AE_SSSS->text()) > 0)
            s += QStringLiteral("Cliente : ") + AE_MMCC->text().trimmed() + u'/' + AE_SSSS->text().trimmed() + u' ' +
                 LB_D_CLIENTE->text() + QStringLiteral("   ");
        s += codice(ED_STATUS, QStringLiteral("St. cliente : "), QStringLiteral("  "));
        s += codice(ED_CATEGORIA, QStringLiteral("Cat.cliente : "), QStringLiteral("  "));
        s += codice(ED_CODISO, QStringLiteral("Cod.Iso : "), QStringLiteral("   "));
        s += codice(ED_PROV, QStringLiteral("Prov. : "), QStringLiteral("  "));
    } else if (riga == 2) {
        if (!ED_GRUPPO->text().trimmed().isEmpty())
            s += QStringLiteral("Gruppo cliente : ") + ED_GRUPPO->text().trimmed() + QStringLiteral("   ");
        s += codice(AE_COD_ZON, QStringLiteral("Zona : "), QStringLiteral("   "));
        s += codice(AE_COD_REG, QStringLiteral("Regione : "), QStringLiteral("   "));
        if (Stringa_in_intero(AE_COD_AGE->text()) != 0)
            s += QStringLiteral("Agente : ") + AE_COD_AGE->text().trimmed() + u'/' + LB_D_COD_AGE->text().trimmed() +
                 QStringLiteral("   ");
        // The postcode range is shown only with both ends filled in.
        if (!ED_DACAP->text().trimmed().isEmpty() && !ED_ACAP->text().trimmed().isEmpty())
            s += QStringLiteral("C.a.p. : ") + ED_DACAP->text().trimmed() + u'/' + ED_ACAP->text().trimmed() +
                 QStringLiteral("  ");
    } else {
        if (!ED_ARTICOLO->text().trimmed().isEmpty())
            s += QStringLiteral("Articolo : ") + ED_ARTICOLO->text().trimmed() + QStringLiteral("  ");
        // Runs parallel to ED_ARTSTATUS: five prefixes for five fields.
        const char *prefissi[] = {"St.Art. : ", "St.A : ", "St.B : ", "St.C : ", "St.D : "};
        for (int i = 0; i < 5; ++i)
            s += codice(ED_ARTSTATUS[size_t(i)], QString::fromLatin1(prefissi[i]), QStringLiteral("  "));
        s += codice(ED_ACATEGORIA, QStringLiteral("Cat.Art. : "), QStringLiteral("  "));
        s += codice(ED_TIPO_PROD, QStringLiteral("T.Prod. : "), QStringLiteral("  "));
        s += codice(ED_AGRUPPO, QStringLiteral("Gruppo Art. : "), QStringLiteral("  "));
        s += codice(ED_CLASSE, QStringLiteral("Classe : "), QStringLiteral("  "));
    }
    return s;
}

// Each name must match a label of the layout, where these texts are empty placeholders. The last
// entry is the choice of the deepest level: with three levels, scelte[2].
std::vector<std::pair<QString, QString>> TFM_SSCLISTPU::Etichette() const
{
    using namespace form_punti;
    // Year 0 means no previous tables, and its two column headings stay blank instead of showing
    // "0".
    const QString anno = m_anno_precedente ? QString::number(m_anno_precedente) : QString();
    return {{QStringLiteral("LBS_INTESTAZIONE"), m_intestazione},
            {QStringLiteral("LBS_PERIODO"), m_periodo},
            {QStringLiteral("LBS_PERIODOPRE"), m_periodo_pre},
            {QStringLiteral("LBS_INTE1"), Righe_selezione(1)},
            {QStringLiteral("LBS_INTE2"), Righe_selezione(2)},
            {QStringLiteral("LBS_INTE3"), Righe_selezione(3)},
            {QStringLiteral("LBS_QANNO"), anno},
            {QStringLiteral("LBS_FANNO"), anno},
            {QStringLiteral("LBS_DESCRIZIONE"), Descrizione_scelta_punti(m_richiesta.scelte[size_t(m_livelli - 1)])}};
}

std::unique_ptr<report::Pipeline> TFM_SSCLISTPU::Pipeline_righe()
{
    using namespace form_punti;
    return Pipeline_livelli(*Tabelle_lavoro().front(), m_livelli);
}

std::unique_ptr<report::Pipeline> TFM_SSCLISTPU::Pipeline_designer()
{
    using namespace form_punti;
    // The designer works on the same rows as the print, so both offer the same fields.
    return Pipeline_righe();
}

std::vector<std::unique_ptr<report::Pipeline>> TFM_SSCLISTPU::Pipeline_stampa(report::Pipeline &)
{
    using namespace form_punti;
    // No further pipelines are added to the row pipeline, which is left untouched.
    return {};
}

} // namespace vorn
