/*
 * Builds the form that compares turnover and quantities by customer and article, and supplies
 * Fatturati_righe with the choices that belong to this form alone. The constructor lays out the
 * period, the levels, the customer filters and the article filters. On a run, Controlli stores the
 * customer filters in Dati, then Catena joins them with the current values of the other fields in
 * one request, whose phases become the steps of the run. Level codes from 1 to 27 tie the level
 * combos to the column headings and group prefixes, so the two lookup functions have to follow the
 * same numbering as Voci_fatturati_clienti_articoli.
 */
#include "statistics/fatturati/u_ssfatannicliart.h"

#include "selezioni/lista_selezione.h"
#include "selezioni/selezione_conti.h"
#include "statistics/comune/filtri_articoli_statistica.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/statistiche/piattaforma/stampa_statistica.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>

#include <algorithm>
#include <tuple>

namespace vorn {

TFM_SSFATANNICLIART *FM_SSFATANNICLIART = nullptr;

namespace {

// Used both as the workbook title in the configuration and as the name returned by File_excel, so
// one edit changes both.
const QString kFileExcelClientiArticoli = QStringLiteral("Fatturati Anni a confronto - Clienti e Articoli");

Configurazione_statistica Configurazione_clienti_articoli()
{
    Configurazione_statistica c;
    c.errore_sql = Stile_errore_sql::Numero;
    c.form = {.nome = QStringLiteral("FM_SSFATANNICLIART"),
              .titolo = QStringLiteral(" Fatturati - Anni a confronto - Clienti e Articoli"),
              .esegui = QStringLiteral(" F10 - Conferma la lista"),
              .etichetta_data = QStringLiteral("Elaborata il")};
    c.modello = QStringLiteral("Fatturati Anni a confronto - Clienti e Articoli.rtm");
    c.titolo_excel = kFileExcelClientiArticoli;
    c.margini = true;
    return c;
}

// Caption for a second or third field on the same row; the left margin of 12 separates it from the
// field before. The text is read as UTF-8 because one caller passes "Riporto Qtà", whose accented
// letter Latin-1 would garble. The label is a child of the page, which deletes it.
QLabel *Titolo_clienti_articoli(QWidget *pagina, const char *testo)
{
    auto *l = new QLabel(QString::fromUtf8(testo), pagina);
    l->setContentsMargins(12, 0, 0, 0);
    return l;
}

} // namespace

// Three ranges share one numbering. Codes 1 to 13 index the first table from zero, codes 14 to 23
// are moved down by 11 onto the article levels, and codes 24 to 27 index the document table. So 14
// asks Descrizione_livello_articoli for 3, 23 asks for 12, and 24 gives "Sigla Documento". A code
// outside 1 to 27 gives an empty string.
QString Descrizione_livello_clienti_articoli(int codice)
{
    static const char *const clienti[] = {"Cliente",
                                          "Codice ISO",
                                          "Regione",
                                          "Regione",
                                          "Provincia",
                                          "C.a.p.",
                                          "Status Cliente",
                                          "Zona",
                                          "Gruppo Cliente",
                                          "Categoria Cliente",
                                          "Listino",
                                          "Codice e Descrizione",
                                          "Descrizione Articolo"};
    static const char *const documento[] = {"Sigla Documento", "Agente", "Destinatario", "Mese"};
    if (codice >= 1 && codice <= 13)
        return QString::fromLatin1(clienti[codice - 1]);
    // 14 .. 23: the article's levels from "Tipo Prodotto" to "Classe di sconto".
    if (codice >= 14 && codice <= 23)
        return Descrizione_livello_articoli(codice - 11);
    return codice >= 24 && codice <= 27 ? QString::fromLatin1(documento[codice - 24]) : QString();
}

// The usual prefix is the heading plus " : ", so code 8 gives "Zona : ". The cases listed are the
// exceptions: a customer group has no prefix, code 10 has no colon, and codes 12 and 13 share
// "Articolo : " although their headings differ. Codes outside 1 to 27 give an empty string, the
// same as code 1.
QString Prefisso_livello_clienti_articoli(int codice)
{
    switch (codice) {
    case 1:
        return {};
    case 2:
        return QStringLiteral("Codice ISO : ");
    case 10:
        return QStringLiteral("Categoria Cliente ");
    case 12:
    case 13:
        return QStringLiteral("Articolo : ");
    default:
        return codice >= 3 && codice <= 27 ? Descrizione_livello_clienti_articoli(codice) + QStringLiteral(" : ")
                                           : QString();
    }
}

// The filters here are the copy taken by Controlli, and Catena reads this copy rather than the
// customer fields.
struct TFM_SSFATANNICLIART::Dati
{
    Tabella catalogo{QStringLiteral("TABM2")};
    Tabella clienti{QStringLiteral("CLIENTI")};
    Filtri_fatturati_clienti filtri;
};

// Dati has to exist before the body runs, because Campi_cliente receives the address of its
// customer table. That table must therefore live as long as the form, which the unique_ptr member
// ensures.
TFM_SSFATANNICLIART::TFM_SSFATANNICLIART(QWidget *owner)
    : Fatturati_righe(owner, Configurazione_clienti_articoli()), d(std::make_unique<Dati>()),
      m_filtri(std::make_unique<Filtri_conti>(this))
{
    Campi_periodo();
    Campi_documenti({}, true);
    Campi_livelli(Voci_fatturati_clienti_articoli(), Regole_fatturati_clienti_articoli());
    CB_ORDINE = new ui::ComboBox(dxTS_DATI, QStringLiteral("CB_ORDINE"));
    // The position of each entry is cast to Ordine_ultimo_livello in Catena, so the entries must
    // keep the order of that enumeration.
    CB_ORDINE->addItems({QStringLiteral("Normale"), QStringLiteral("per Fatturato discendente"),
                         QStringLiteral("per Fatturato ascendente"), QStringLiteral("per Qtà discendente"),
                         QStringLiteral("per Qtà ascendente")});
    CB_RIPORTOQTA = new ui::ComboBox(dxTS_DATI, QStringLiteral("CB_RIPORTOQTA"));
    // Riporto_quantita tests for position 1, the second entry; swapping the two would invert the
    // choice.
    CB_RIPORTOQTA->addItems({QStringLiteral("solo su livello prodotto"), QStringLiteral("su tutti i livelli")});
    Riga(QStringLiteral("Ordine ultimo livello"),
         {CB_ORDINE, Titolo_clienti_articoli(dxTS_DATI, "Riporto Qtà"), CB_RIPORTOQTA});

    Riga(QStringLiteral("selezione clienti"), {});
    Campi_cliente(&d->clienti);
    BTR_CLIENTE->setToolTip(QStringLiteral("Ricerca il codice contabile"));
    QWidget *p = dxTS_DATI;
    // The code lists of the form's own captions; a zone, region or agent 0
    // is no record: sought, it opens the list.
    m_filtri->Liste_proprie();
    // Creates one code filter and stores its description label in the member passed by reference.
    // The dynamic_cast picks out the numeric fields (agent, region, zone), and only those get
    // setTextass(false); for text codes the cast gives null and the step is passed over.
    auto filtro = [this](const char *nome, int larghezza, ui::DescLabel *&etichetta) {
        const Campo_filtro_conti c = Filtro_conti(*m_filtri, nome, larghezza);
        if (auto *numero = dynamic_cast<ui::AlignEdit *>(c.edit))
            numero->setTextass(false);
        etichetta = c.etichetta;
        etichetta->setMinimumWidth(150);
        return c;
    };
    const Campo_filtro_conti iso = filtro("ED_CODISO", 2, LB_D_CODISO);
    const Campo_filtro_conti sta = filtro("ED_STATUS", 2, LB_D_STATUS);
    Riga(QStringLiteral("Codice Iso"), {iso.edit, iso.pulsante, iso.etichetta, Titolo_clienti_articoli(p, "Status"),
                                        sta.edit, sta.pulsante, sta.etichetta});
    const Campo_filtro_conti cat = filtro("ED_CATEGORIA", 2, LB_D_CATEGORIA);
    const Campo_filtro_conti age = filtro("AE_COD_AGE", 4, LB_D_COD_AGE);
    Riga(QStringLiteral("Categoria"), {cat.edit, cat.pulsante, cat.etichetta, Titolo_clienti_articoli(p, "Agente"),
                                       age.edit, age.pulsante, age.etichetta});
    const Campo_filtro_conti reg = filtro("AE_COD_REG", 4, LB_D_COD_REG);
    const Campo_filtro_conti zon = filtro("AE_COD_ZON", 4, LB_D_COD_ZON);
    Riga(QStringLiteral("Regione"), {reg.edit, reg.pulsante, reg.etichetta, Titolo_clienti_articoli(p, "Zona"),
                                     zon.edit, zon.pulsante, zon.etichetta});
    const Campo_filtro_conti prv = filtro("ED_PROV", 2, LB_D_PROV);
    // These casts are unchecked: they rely on Filtro_conti building a CodeEdit for the ED_ names
    // and an AlignEdit for the AE_ names used above.
    ED_CODISO = static_cast<ui::CodeEdit *>(iso.edit);
    ED_STATUS = static_cast<ui::CodeEdit *>(sta.edit);
    ED_CATEGORIA = static_cast<ui::CodeEdit *>(cat.edit);
    AE_COD_AGE = static_cast<ui::AlignEdit *>(age.edit);
    AE_COD_REG = static_cast<ui::AlignEdit *>(reg.edit);
    AE_COD_ZON = static_cast<ui::AlignEdit *>(zon.edit);
    ED_PROV = static_cast<ui::CodeEdit *>(prv.edit);
    ED_DACAP = new ui::CodeEdit(p, QStringLiteral("ED_DACAP"), 5);
    ED_ACAP = new ui::CodeEdit(p, QStringLiteral("ED_ACAP"), 5);
    ED_GRUPPO = new ui::CodeEdit(p, QStringLiteral("ED_GRUPPO"), 12);
    // Each field is made as wide as its longest content in the widest letter, plus 12 pixels for
    // the frame: five W for a postal code, twelve for the group.
    for (auto [e, n] : {std::pair{ED_DACAP, 5}, std::pair{ED_ACAP, 5}, std::pair{ED_GRUPPO, 12}})
        e->setFixedWidth(fontMetrics().horizontalAdvance(QString(n, u'W')) + 12);
    Riga(QStringLiteral("Provincia"),
         {prv.edit, prv.pulsante, prv.etichetta, Titolo_clienti_articoli(p, "Cap iniziale"), ED_DACAP,
          Titolo_clienti_articoli(p, "Cap finale"), ED_ACAP, Titolo_clienti_articoli(p, "Gruppo"), ED_GRUPPO});
    Campi_articoli();
    Barra_selezioni();
    // Thin, so that the page of both panels still fits the screen.
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setFixedHeight(10);
    Accanto(ME_DATAELAB, Image4);
    Salto(Articoli().ED_ARTSTATUS[4], ME_DATAELAB);
    Griglia_anni(200);
    TB_CONF->setToolTip(QStringLiteral("F10 - Conferma la lista"));
    TB_PRINT->setText(QStringLiteral(" Lista"));
    // The focused row in the button face, its focused cell on black.
    Lista()->griglia->setCurrentRowColors(QColor(0, 0, 0), palette().color(QPalette::Button));
    std::tie(TB_RAGGRPPA, TB_ESPANDE) =
        Comandi_gruppi("TB_RAGGRPPA", "TB_ESPANDE", QStringLiteral(" Ripristino pagina in corso ..."), 1);
    TB_RAGGRPPA->setToolTip(QStringLiteral("Raggruppa il dettaglio"));
    TB_ESPANDE->setToolTip(QStringLiteral("Espande il dettaglio"));
    resize(840, 640);
}

// Defined here because the header only forward-declares Dati and Filtri_conti, and a unique_ptr
// needs the complete type to delete its object.
TFM_SSFATANNICLIART::~TFM_SSFATANNICLIART() = default;

QWidget *TFM_SSFATANNICLIART::Primo_campo() const
{
    return ME_DATAELAB;
}

bool TFM_SSFATANNICLIART::Apri_tabelle_form()
{
    return Apri_archivi(false, {&d->clienti}, {}, d->catalogo, true);
}

// Every field is tested for null, so the reset can also run before the constructor has created the
// fields. CB_ORDINE alone stands for all the combos of its block.
void TFM_SSFATANNICLIART::Azzera_variabili()
{
    Fatturati_righe::Azzera_variabili();
    for (ui::DescLabel *l :
         {LB_D_CODISO, LB_D_STATUS, LB_D_CATEGORIA, LB_D_COD_REG, LB_D_COD_ZON, LB_D_PROV, LB_D_COD_AGE})
        if (l)
            static_cast<QLabel *>(l)->clear();
    // A braced list in a range-for needs a single element type, so the CodeEdit and AlignEdit
    // pointers are converted to their common base.
    for (QLineEdit *e :
         {static_cast<QLineEdit *>(ED_CODISO), static_cast<QLineEdit *>(ED_STATUS),
          static_cast<QLineEdit *>(ED_CATEGORIA), static_cast<QLineEdit *>(AE_COD_AGE),
          static_cast<QLineEdit *>(AE_COD_REG), static_cast<QLineEdit *>(AE_COD_ZON), static_cast<QLineEdit *>(ED_PROV),
          static_cast<QLineEdit *>(ED_DACAP), static_cast<QLineEdit *>(ED_ACAP), static_cast<QLineEdit *>(ED_GRUPPO)})
        if (e)
            e->clear();
    if (CB_ORDINE) {
        CB_ORDINE->setCurrentIndex(0);
        CB_RIPORTOQTA->setCurrentIndex(0);
        CB_RAG[0]->setCurrentIndex(0);
        // "Cliente", then "Codice e Descrizione".
        CB_RAG[1]->setCurrentIndex(Codice_livello(Livello::Articolo_codice));
        CB_RAG[2]->setCurrentIndex(0);
        CB_RAG[3]->setCurrentIndex(0);
    }
    // The reset does not assume that opening the customer table came first or succeeded.
    if (d->clienti.IsOpen())
        d->clienti.Unlock(0);
}

// The code filters get the first chance at the field being left; when they report it as handled,
// the base class does not see it. Any other widget, line edit or not, goes on to the base.
void TFM_SSFATANNICLIART::Uscita_campo(QWidget *w, bool cambiato)
{
    if (auto *e = qobject_cast<QLineEdit *>(w); e && m_filtri->Uscita(e, cambiato))
        return;
    Fatturati_righe::Uscita_campo(w, cambiato);
}

// The filters are copied only once the base checks have passed, so after a refused run the copy
// still holds the values of the previous one.
bool TFM_SSFATANNICLIART::Controlli()
{
    if (!Fatturati_righe::Controlli())
        return false;
    d->filtri = Filtri_clienti();
    return true;
}

// Translates the state of the form into a request; no SQL is written here. CB_QTA at position 1
// leaves out zero quantities.
bool TFM_SSFATANNICLIART::Catena(std::vector<Passo_statistica> &passi)
{
    Richiesta_fatturati_clienti_articoli r;
    Periodo_richiesta(r);
    r.documenti = Documenti();
    r.escludi_qta_zero = CB_QTA->currentIndex() == 1;
    // A combo with no selection reports -1, which the clamp turns into 0, "Normale", before the
    // cast to the enumeration.
    r.ordine = Ordine_ultimo_livello(std::clamp(CB_ORDINE->currentIndex(), 0, 4));
    r.mmcc = Mmcc();
    r.ssss = Ssss();
    r.clienti = d->filtri;
    r.articoli = Articoli().Valori();
    Catena_fatturati c = Catena_fatturati_clienti_articoli(r);
    return Passi_fatturati(c.fasi, c.avvisi, passi, false);
}

void TFM_SSFATANNICLIART::Dopo_risultato()
{
    SB_INFO->setPanelText(0, QStringLiteral(" CTRL+X Esporta in Excel i dati della griglia"));
    SB_INFO->setPanelText(1, QString());
}

// The panel texts are set after the base restore, so that this form's hint is the last one
// written.
void TFM_SSFATANNICLIART::Dopo_ripristino()
{
    Fatturati_righe::Dopo_ripristino();
    Dopo_risultato();
}

// Result and list are tested before the grid pointer is followed. The modifiers must be Ctrl
// exactly, so Ctrl+Shift+X exports nothing. The call names Lista_stampa explicitly, which bypasses
// any override of TB_EXCELClick further down the hierarchy.
bool TFM_SSFATANNICLIART::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    // Ctrl+X: the grid as shown, through the grid export; the key goes on to the grid.
    if (Risultato() && Lista() && w == Lista()->griglia && e->key() == Qt::Key_X &&
        e->modifiers() == Qt::ControlModifier)
        Lista_stampa::TB_EXCELClick();
    return Fatturati_righe::inputKeyDown(w, e);
}

bool TFM_SSFATANNICLIART::Riporto_quantita() const
{
    return CB_RIPORTOQTA->currentIndex() == 1;
}

// A quantity total needs either an article level among those chosen or the carry on every level.
// Grouping by customer and zone alone with "solo su livello prodotto" gives false.
bool TFM_SSFATANNICLIART::Piede_quantita() const
{
    return Livello_articolo > 0 || Riporto_quantita();
}

int TFM_SSFATANNICLIART::Codice_livello(Livello l) const
{
    return Codice_voce_livello(Voci_fatturati_clienti_articoli(), l);
}

QString TFM_SSFATANNICLIART::Descrizione_livello(int codice) const
{
    return Descrizione_livello_clienti_articoli(codice);
}

QString TFM_SSFATANNICLIART::Prefisso_livello(int codice) const
{
    return Prefisso_livello_clienti_articoli(codice);
}

Piano_statistica TFM_SSFATANNICLIART::Piano_cartella() const
{
    Piano_statistica p = Fatturati_righe::Piano_cartella();
    // A group ending a full sheet keeps its spacer on the fresh one.
    p.spaziatore_pagina_nuova = true;
    return p;
}

QString TFM_SSFATANNICLIART::Titolo_cartella() const
{
    return QStringLiteral("FATTURATO CLIENTI/ARTICOLI AL ");
}

QString TFM_SSFATANNICLIART::File_excel() const
{
    return kFileExcelClientiArticoli;
}

// Lists only the customer filters in use, each as prefix, code, slash and description: status A
// described as Attivo gives "St.cliente : A/Attivo" and two spaces. Text fields count when not
// blank, numeric ones when their value is not 0. The group has no description, and the postal
// codes appear only when both ends are filled.
QString TFM_SSFATANNICLIART::Intestazione_1() const
{
    auto pieno = [](const QLineEdit *e) { return !e->text().trimmed().isEmpty(); };
    auto testo = [](const QLineEdit *e) { return e->text().trimmed(); };
    auto pezzo = [&](const char *prefisso, const QLineEdit *e, const QLabel *l, const char *dopo) {
        return QString::fromUtf8(prefisso) + testo(e) + u'/' + l->text().trimmed() + QString::fromLatin1(dopo);
    };
    QString t;
    if (pieno(ED_STATUS))
        t += pezzo("St.cliente : ", ED_STATUS, LB_D_STATUS, "  ");
    if (pieno(ED_CATEGORIA))
        t += pezzo("Cat.cliente : ", ED_CATEGORIA, LB_D_CATEGORIA, "  ");
    if (pieno(ED_CODISO))
        t += pezzo("Cod.Iso : ", ED_CODISO, LB_D_CODISO, "   ");
    if (pieno(ED_PROV))
        t += pezzo("Prov. : ", ED_PROV, LB_D_PROV, "  ");
    if (pieno(ED_GRUPPO))
        t += QStringLiteral("Gruppo cliente : ") + testo(ED_GRUPPO) + QStringLiteral("   ");
    if (Stringa_in_intero(AE_COD_ZON->text()) != 0)
        t += pezzo("Zona : ", AE_COD_ZON, LB_D_COD_ZON, "   ");
    if (Stringa_in_intero(AE_COD_REG->text()) != 0)
        t += pezzo("Regione : ", AE_COD_REG, LB_D_COD_REG, "   ");
    if (Stringa_in_intero(AE_COD_AGE->text()) != 0)
        t += pezzo("Agente : ", AE_COD_AGE, LB_D_COD_AGE, "   ");
    if (pieno(ED_DACAP) && pieno(ED_ACAP))
        t += QStringLiteral("C.a.p. : ") + testo(ED_DACAP) + u'/' + testo(ED_ACAP) + QStringLiteral("  ");
    return t;
}

// The article filters come first, followed by whatever the base class puts on its second line.
QString TFM_SSFATANNICLIART::Intestazione_2() const
{
    return Articoli_intestazione() + Fatturati_righe::Intestazione_2();
}

} // namespace vorn
