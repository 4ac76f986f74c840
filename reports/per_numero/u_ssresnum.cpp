/*
 * Prints the lines of customer returns that match the filters typed on the form. The constructor
 * builds the filter rows, and leaving a field or pressing its lookup button turns a code into a
 * description. On confirmation the base class works through the overrides: Controlli checks the
 * ranges, Istruzione turns the fields into one SQL statement with its values, and Etichette
 * describes the same filters for the page heading. Layout_interno supplies a built-in page layout
 * whose field names must match the columns of that statement. The filter widgets are the shared
 * state, so a new filter has to be added to the reset, the statement and the heading alike.
 */
#include "reports/per_numero/u_ssresnum.h"

#include "selezioni/selezione_documenti.h"

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/interfaccia/stampa_selezione.h"
#include "lib/magazzino/resi_clienti.h"
#include "lib/sql/condizioni_sql.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/controls.h"

namespace vorn {

TFM_SSRESNUM *FM_SSRESNUM = nullptr;

TFM_SSRESNUM::TFM_SSRESNUM(QWidget *owner)
    : Lista_stampa(owner,
                   {.nome = QStringLiteral("FM_SSRESNUM"),
                    .titolo = QStringLiteral(" Resi - Lista per Numero"),
                    .esegui = QStringLiteral(" F10 - Conferma")},
                   {.modello = QStringLiteral("Resi - Lista per numero.RTM"),
                    .personale = false,
                    .griglia = false,
                    .attesa = QStringLiteral(" Selezione Resi in corso ..."),
                    .vuoto = QStringLiteral("ATTENZIONE ! Resi inesistenti con le selezioni impostate."),
                    .errore_esclusivo = true,
                    .margini = true,
                    .interno = &TFM_SSRESNUM::Layout_interno,
                    // The designer left open beside the form, the selection kept.
                    .designer_aperto = true,
                    .designer_azzera = false}),
      m_catalogo(std::make_unique<Tabella>(QStringLiteral("TABM2"))),
      m_clienti(std::make_unique<Tabella>(QStringLiteral("CLIENTI"))),
      m_resi(std::make_unique<Tabella>(QStringLiteral("RESI"))),
      m_resicau(std::make_unique<Tabella>(QStringLiteral("RESICAU"))),
      m_residif(std::make_unique<Tabella>(QStringLiteral("RESIDIF"))),
      m_vettori(std::make_unique<Tabella>(QStringLiteral("VETTORI")))
{
    TB_PULIZIA->setToolTip(QStringLiteral("F4 - Pulizia video"));
    TB_CONF->setToolTip(QStringLiteral("F10 - Conferma la lista"));
    // Makes a code field whose minimum width follows its length: the 5-character defect code gets
    // 80 pixels, a 3-character series gets 50.
    const auto codice = [this](const char *nome, int lunghezza) {
        auto *e = new ui::CodeEdit(dxTS_DATI, QString::fromLatin1(nome), lunghezza);
        e->setMinimumWidth(lunghezza > 3 ? 80 : 50);
        return e;
    };
    // Makes a lookup button tied to a member function. With NoFocus a click leaves the keyboard
    // focus where it was, so pressing the button does not by itself make the user leave the code
    // field.
    const auto pulsante = [this](const char *nome, const char *suggerimento, void (TFM_SSRESNUM::*azione)()) {
        auto *b = new ui::LookupButton(dxTS_DATI, QString::fromLatin1(nome));
        b->setToolTip(QString::fromUtf8(suggerimento));
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QToolButton::clicked, this, azione);
        return b;
    };
    ED_SIGLAR = codice("ED_SIGLAR", 3);
    Riga(QStringLiteral("Sigla"), {ED_SIGLAR});
    // The range helper receives Riga as a callback and adds its own rows through it. Its place in
    // this sequence therefore decides where those rows appear, here between the return's series
    // and the customer.
    m_documenti = std::make_unique<Selezione_documenti>(
        dxTS_DATI, [this](const QString &t, std::initializer_list<QWidget *> c) { Riga(t, c); });
    Campi_cliente(m_clienti.get());
    ED_SIGLA = codice("ED_SIGLA", 3);
    Riga(QStringLiteral("Sigla fatture"), {ED_SIGLA});
    ED_TIPODIF = codice("ED_TIPODIF", 5);
    BTR_TIPODIF = pulsante("BTR_TIPODIF", "Ricerca il tipo difetto", &TFM_SSRESNUM::BTR_TIPODIFClick);
    LB_D_TIPODIF = Descrizione("LB_D_TIPODIF");
    Riga(QStringLiteral("Tipo difetto"), {ED_TIPODIF, BTR_TIPODIF, LB_D_TIPODIF});
    ED_TIPOCAU = codice("ED_TIPOCAU", 5);
    BTR_TIPOCAU = pulsante("BTR_TIPOCAU", "Ricerca la causa difetto", &TFM_SSRESNUM::BTR_TIPOCAUClick);
    LB_D_TIPOCAU = Descrizione("LB_D_TIPOCAU");
    Riga(QStringLiteral("Causa difetto"), {ED_TIPOCAU, BTR_TIPOCAU, LB_D_TIPOCAU});
    AE_CODVET = Numero("AE_CODVET", 4);
    BTR_CODVET = pulsante("BTR_CODVET", "Ricerca il vettore", &TFM_SSRESNUM::BTR_CODVETClick);
    LB_D_CODVET = Descrizione("LB_D_CODVET");
    Riga(QStringLiteral("Vettore"), {AE_CODVET, BTR_CODVET, LB_D_CODVET, Image4});
    resize(720, 480);
    // Passes plain pointers to tables this form owns through its unique_ptr members, so they must
    // not be replaced while the form is in use.
    Archivi_mostra({&Ditta(), m_clienti.get(), m_resi.get(), m_resicau.get(), m_residif.get(), m_vettori.get()},
                   *m_catalogo);
}

// Defined here because the header only forward-declares Selezione_documenti, and unique_ptr needs
// the complete type to destroy it.
TFM_SSRESNUM::~TFM_SSRESNUM() = default;

// Describes the page as data and lets Layout_stampa_xml turn it into the layout. It is static, so
// the constructor can pass its address in the settings before the form is complete. The group key
// joins the date and the number padded to 6 places (42 becomes four spaces and 42), which works
// because Istruzione sorts by date and number: in another order one return would be split over
// several groups.
QByteArray TFM_SSRESNUM::Layout_interno()
{
    Layout_stampa l;
    l.titolo = QStringLiteral("LISTA RESI CLIENTI per data");
    l.orizzontale = true;
    l.data = true;
    // The return's own fields once, over its lines.
    l.gruppo = QStringLiteral("DTOS(PP_STAMPA.DATA) + STR(PP_STAMPA.NUMERO, 6)");
    l.colonne_gruppo = {{QStringLiteral("numero"), QStringLiteral("NUMERO"), 14, QStringLiteral("#0"), true},
                        {QStringLiteral("data"), QStringLiteral("DATA"), 20},
                        {QStringLiteral("sigla"), QStringLiteral("SIGLAR"), 10},
                        {QStringLiteral("mmcc"), QStringLiteral("MMCC"), 10, QStringLiteral("#0"), true},
                        {QStringLiteral("ssss"), QStringLiteral("SSSS"), 10, QStringLiteral("#0"), true},
                        {QStringLiteral("ragione sociale"), QStringLiteral("RAG_SOC"), 70},
                        {QString(), QStringLiteral("DESTI_CONS"), 50},
                        {QString(), QStringLiteral("INDIR_CONS"), 40},
                        {QString(), QStringLiteral("CAPLO_CONS"), 45}};
    // The counts share out the nine group columns from left to right: 3 for the return, 3 for the
    // customer, 3 for the addressee. Adding a column means raising the count of its band.
    l.bande_gruppo = {{QStringLiteral("RESO"), 3}, {QStringLiteral("CLIENTE"), 3}, {QStringLiteral("DESTINATARIO"), 3}};
    // These cover the eleven line columns in the same way, 3 + 6 + 2. The carrier's code and name
    // fall in the document's six, and the last two, defect and cause, have an untitled band
    // because their column titles say enough.
    l.bande = {{QStringLiteral("ARTICOLO"), 3}, {QStringLiteral("DOCUMENTO"), 6}, {QString(), 2}};
    l.colonne = {{QStringLiteral("codice"), QStringLiteral("ARTICOLO"), 30},
                 {QStringLiteral("descrizione"), QStringLiteral("DESC"), 60},
                 {QStringLiteral("qtà"), QStringLiteral("QTA"), 18, QStringLiteral("#,0.###"), true},
                 {QStringLiteral("numero"), QStringLiteral("NUMFAT"), 12, QStringLiteral("#0"), true, true},
                 {QStringLiteral("data"), QStringLiteral("DATFAT"), 19},
                 {QStringLiteral("sigla"), QStringLiteral("SIGLA"), 9},
                 {QStringLiteral("tipo"), QStringLiteral("TIPODOC"), 8},
                 {QString(), QStringLiteral("CODVET"), 8, QStringLiteral("#0"), true, true},
                 {QStringLiteral("vettore"), QStringLiteral("NOMINATIVO"), 30},
                 {QStringLiteral("DIFETTO"), QStringLiteral("DIFETTO"), 38},
                 {QStringLiteral("CAUSA DIFETTO"), QStringLiteral("CAUSA"), 34}};
    return Layout_stampa_xml(l);
}

void TFM_SSRESNUM::Azzera_variabili()
{
    Lista_stampa::Azzera_variabili();
    // The number and date ranges are reset from the returns table, so this step is skipped while
    // that table is not open.
    if (m_resi->IsOpen()) {
        m_documenti->Azzera(*m_resi);
        m_documenti->Date_da_testate(*m_resi, 3);
    }
    for (QLineEdit *e : std::initializer_list<QLineEdit *>{ED_SIGLAR, ED_SIGLA, ED_TIPODIF, ED_TIPOCAU, AE_CODVET})
        e->clear();
    // The descriptions go together with their codes, otherwise the old text would stand beside an
    // empty field.
    for (ui::DescLabel *l : {LB_D_TIPODIF, LB_D_TIPOCAU, LB_D_CODVET})
        l->clear();
    ME_DATAELAB->setDate(Oggi());
    ME_DATAELAB->setFocus();
}

// Serves both code fields: difetto chooses the defect or the cause, with its table and label, and
// lista is true when the lookup button asked for the list.
void TFM_SSRESNUM::Cerca_difetto(bool difetto, bool lista)
{
    ui::CodeEdit *e = difetto ? ED_TIPODIF : ED_TIPOCAU;
    ui::DescLabel *l = difetto ? LB_D_TIPODIF : LB_D_TIPOCAU;
    // Whether the field was empty is noted before the lookup receives the code, so the focus test
    // below depends on what the user typed and not on what the lookup leaves in it.
    QString codice = e->text().trimmed(), descrizione;
    const bool vuoto = codice.isEmpty();
    const bool trovato = Cerca_difetto_reso(difetto ? *m_residif : *m_resicau, difetto, codice, &descrizione, lista);
    e->setText(codice);
    l->setText(descrizione);
    // Focus comes back after the list, or when a typed code was not found. An empty field lets the
    // user move on, since no code means no filter.
    if (lista || (!trovato && !vuoto))
        e->setFocus();
}

int TFM_SSRESNUM::Vettore() const
{
    return Stringa_in_intero(AE_CODVET->text());
}

void TFM_SSRESNUM::Cerca_vettore_campo(bool lista)
{
    Cerca_codice_numerico(AE_CODVET, LB_D_CODVET, lista, [this](int codice, QString &d, int &trovato, bool elenco) {
        return vorn::Cerca_vettore(codice, d, trovato, elenco, m_vettori.get(), true);
    });
}

void TFM_SSRESNUM::Uscita_campo(QWidget *w, bool cambiato)
{
    if (w == ED_TIPODIF || w == ED_TIPOCAU) {
        // An empty code is looked up even when unchanged, which refreshes the description beside
        // it; a filled one is looked up again only after a change.
        if (cambiato || static_cast<QLineEdit *>(w)->text().trimmed().isEmpty())
            Cerca_difetto(w == ED_TIPODIF, false);
    } else if (w == AE_CODVET && cambiato) {
        Cerca_vettore_campo(false);
    }
}

bool TFM_SSRESNUM::Controlli()
{
    return m_documenti->Controlli();
}

// Builds the statement and its values together. The lines (RESIMOV) drive the query and the other
// tables are outer joins, so a line whose customer, defect, cause or carrier is missing from its
// table is still listed, with those columns empty.
void TFM_SSRESNUM::Istruzione(QString &sql, std::vector<SqlValue> &valori) const
{
    Parametri_sql p;
    Condizioni_sql c(p);
    m_documenti->Condizioni(c, QStringLiteral("RESIMOV"));
    // Two series are in play: RESI.SIGLA belongs to the return and comes out as SIGLAR, while
    // RESIMOV.SIGLA belongs to the line's document and keeps its name. The layout prints them in
    // different bands, so the alias must stay.
    c.Uguale_testo(QStringLiteral("RESI.SIGLA"), ED_SIGLAR->text().trimmed(), true);
    c.Uguale_testo(QStringLiteral("RESIMOV.SIGLA"), ED_SIGLA->text().trimmed(), true);
    c.Uguale_testo(QStringLiteral("RESIMOV.TIPODIF"), ED_TIPODIF->text().trimmed(), true);
    c.Uguale_testo(QStringLiteral("RESIMOV.TIPOCAU"), ED_TIPOCAU->text().trimmed(), true);
    if (Vettore() > 0)
        c.Uguale_intero(QStringLiteral("RESIMOV.CODVET"), Vettore());
    // A customer is identified by both halves of the code; with one of them missing no customer
    // condition is added.
    if (Mmcc() > 0 && Ssss() > 0) {
        c.Uguale_intero(QStringLiteral("RESIMOV.MMCC"), Mmcc());
        c.Uguale_intero(QStringLiteral("RESIMOV.SSSS"), Ssss());
    }
    sql = QStringLiteral("SELECT RESIMOV.*, RESI.SIGLA AS SIGLAR, RESI.DESTI_CONS, RESI.INDIR_CONS, RESI.CAPLO_CONS, "
                         "CLIENTI.RAG_SOC AS RAG_SOC, RESIDIF.DIFETTO AS DIFETTO, RESICAU.CAUSA AS CAUSA, "
                         "VETTORI.NOMINATIVO AS NOMINATIVO FROM RESIMOV RESIMOV "
                         "LEFT OUTER JOIN RESI RESI ON ((RESIMOV.NUMERO=RESI.NUMERO) AND (RESIMOV.DATA=RESI.DATA)) "
                         "LEFT OUTER JOIN CLIENTI CLIENTI ON ((RESIMOV.MMCC=CLIENTI.MMCC) AND "
                         "(RESIMOV.SSSS=CLIENTI.SSSS)) "
                         "LEFT OUTER JOIN RESIDIF RESIDIF ON (RESIMOV.TIPODIF=RESIDIF.CODICE) "
                         "LEFT OUTER JOIN RESICAU RESICAU ON (RESIMOV.TIPOCAU=RESICAU.CODICE) "
                         "LEFT OUTER JOIN VETTORI VETTORI ON (RESIMOV.CODVET=VETTORI.CODICE) ") +
          c.Where() + QStringLiteral(" ORDER BY RESIMOV.DATA, RESIMOV.NUMERO");
    // Read last, once the conditions above have put their values into p.
    valori = p.Valori();
}

// Gives the text for named labels of the printout. The second line grows only by the filters in
// use: series A and defect R1 described as "Rotto" give "Sigla Reso : A    Difetto : R1/Rotto  ".
std::vector<std::pair<QString, QString>> TFM_SSRESNUM::Etichette() const
{
    QString due;
    if (const QString s = ED_SIGLAR->text().trimmed(); !s.isEmpty())
        due += QStringLiteral("Sigla Reso : ") + s + QStringLiteral("    ");
    if (Mmcc() > 0 && Ssss() > 0)
        due += QStringLiteral("Cliente : ") + LB_D_CLIENTE->text() + QStringLiteral("  ");
    if (const QString s = ED_SIGLA->text().trimmed(); !s.isEmpty())
        due += QStringLiteral("Sigla Ft. : ") + s + QStringLiteral("  ");
    if (const QString s = ED_TIPODIF->text().trimmed(); !s.isEmpty())
        due += QStringLiteral("Difetto : ") + s + QStringLiteral("/") + LB_D_TIPODIF->text() + QStringLiteral("  ");
    if (const QString s = ED_TIPOCAU->text().trimmed(); !s.isEmpty())
        due += QStringLiteral("Causa : ") + s + QStringLiteral("/") + LB_D_TIPOCAU->text() + QStringLiteral("  ");
    if (Vettore() != 0)
        due += QStringLiteral("Vettore : ") + QString::number(Vettore()) + QStringLiteral("/") + LB_D_CODVET->text() +
               QStringLiteral("   ");
    return {{QStringLiteral("LBS_INTE1"), m_documenti->Testo_intestazione()},
            {QStringLiteral("LBS_INTE2"), due},
            {QStringLiteral("LBS_DATAELAB"), ME_DATAELAB->dateText()}};
}

} // namespace vorn
