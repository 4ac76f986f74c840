/*
 * Lists the stock movements of the staff over the work year and up to five earlier ones, in a grid
 * and in a print with one group per name. The constructor builds the fields and the columns;
 * formShow opens the tables and fills the year combo, whose index Istruzione later reads as the
 * number of earlier years. Istruzione finds each year's tables, adds the filters and lets
 * Istruzione_schede_personale write the statement and its values. The columns of the result feed
 * both the grid and the built-in layout, so their names must agree in all three places. Etichette
 * fills the layout's labels by name.
 */
#include "reports/schede/u_ssmovsper.h"

#include "selezioni/lista_selezione.h"

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/archivi/anno_lista.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/statistiche/piattaforma/schede_sql.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"

#include <QDir>
#include <QLabel>

#include <tuple>

namespace vorn {

// The instance whose formShow ran last, or null.
TFM_SSMOVSPER *FM_SSMOVSPER = nullptr;

// Held open with the form, as the other workstations see it.
struct TFM_SSMOVSPER::Tabelle
{
    // The type is completed here, ahead of the constructor and destructor, because creating and
    // destroying what m_t holds needs its full definition.
    Tabella areedit{QStringLiteral("AREEDIT")}, articoli{QStringLiteral("ARTICOLI")}, movdet{QStringLiteral("MOVDET")},
        movmag{QStringLiteral("MOVMAG")};
};

TFM_SSMOVSPER::TFM_SSMOVSPER(QWidget *owner)
    : Lista_stampa(owner,
                   {.nome = QStringLiteral("FM_SSMOVSPER"),
                    .titolo = QStringLiteral(" Movimenti - Schede Personale"),
                    .esegui = QStringLiteral(" F10 - Visualizza"),
                    .pannelli = false,
                    .una_pagina = true},
                   {.modello = QStringLiteral("Movimenti - Schede Personale.RTM"),
                    .personale = false,
                    .attesa = QStringLiteral(" Selezione Movimenti in corso ..."),
                    .vuoto = QStringLiteral("ATTENZIONE ! Movimenti inesistenti con le selezioni impostate."),
                    .titolo_excel = QStringLiteral("Lista Movimenti - Schede Personale"),
                    .interno = &TFM_SSMOVSPER::Layout_interno}),
      m_t(std::make_unique<Tabelle>())
{
    TB_EXCEL->setText(QStringLiteral(" Excel"));
    // The pair comes back in the order of the names passed, so the two sides must list the buttons
    // alike: collapse first, expand second.
    std::tie(TB_COLLAP, TB_ESPAND) = Comandi_gruppi("TB_COLLAP", "TB_ESPAND");
    Accanto(ME_DATAELAB, Image4); // the designer's icon beside the processing date
    ME_DATAINI = Data("ME_DATAINI");
    ME_DATAFIN = Data("ME_DATAFIN");
    Riga(QStringLiteral("Data iniziale"),
         {ME_DATAINI, new QLabel(QStringLiteral("Data finale"), dxTS_DATI), ME_DATAFIN});
    // CB_ANNI and CB_DEPOSITO are created empty: formShow fills the first, Azzera_variabili the
    // second.
    auto combo = [this](const char *nome, const QStringList &voci) {
        auto *c = new ui::ComboBox(dxTS_DATI, QString::fromLatin1(nome));
        c->addItems(voci);
        return c;
    };
    CB_ANNI = combo("CB_ANNI", {});
    Riga(QStringLiteral("Calcolo anni"), {CB_ANNI});
    Campo_persona();
    Riga_commessa(AE_COMMESSA, BTR_COMMESSA, LB_D_COMMESSA);
    CB_DEPOSITO = combo("CB_DEPOSITO", {});
    Riga(QStringLiteral("Deposito"), {CB_DEPOSITO});
    // The position of an entry is its meaning: Istruzione passes the index on as it is, so
    // "commessa e data" travels as 3. Entries moved or inserted here would change the order asked
    // of the statement.
    CB_ORDINAMENTO =
        combo("CB_ORDINAMENTO",
              {QStringLiteral("data"), QStringLiteral("articolo e data"), QStringLiteral("descrizione articolo e data"),
               QStringLiteral("commessa e data"), QStringLiteral("commessa a articolo"),
               QStringLiteral("descrizione commessa e data"), QStringLiteral("descrizione commessa e articolo")});
    Riga(QStringLiteral("Tipo ordinamento"), {CB_ORDINAMENTO});

    const QString g = QStringLiteral("DBG_LIS");
    auto col = [&g](const char *campo, const char *titolo, int banda, char tipo, int larghezza,
                    const char *picture = "") {
        return Colonna_lista(g, campo, QString::fromUtf8(titolo), banda, tipo, larghezza, QString::fromLatin1(picture));
    };
    // The number after the title is the index of the column's band in the list given to
    // Lista_selezione below: 1 puts QTASCA and QTACAR under "QTA'", 4 puts the job columns under
    // "COMMESSA". A band inserted in the middle shifts the numbers after it.
    std::vector<ui::GridColumn> c{col("ARTICOLO", "codice", 0, 'C', 130),
                                  col("DESCART", "descrizione", 0, 'C', 220),
                                  col("UM", "um", 0, 'C', 30),
                                  col("QTASCA", "uscita", 1, 'N', 85, "@ZE 999999999,999"),
                                  col("QTACAR", "entrata", 1, 'N', 85, "@ZE 999999999,999"),
                                  col("DATA_REG", "data", 2, 'D', 80),
                                  col("N_REGISTRA", "numero", 2, 'N', 60, "@ZE 999999"),
                                  col("CAUSALE", "codice", 3, 'N', 45, "@ZE 999"),
                                  col("DESCCAU", "descrizione", 3, 'C', 170),
                                  col("COMMESSA", "codice", 4, 'N', 70, "@ZE 9999999"),
                                  col("DESCRIZION", "descrizione", 4, 'C', 170),
                                  col("NOME", "nominativo", 4, 'C', 10)};
    for (ui::GridColumn &k : c) {
        // Hidden but still needed: Carica_griglia looks this column up by name, and the name heads
        // each group.
        if (k.field == u"NOME")
            k.visible = false;
        // Only the displayed text is lowered, the value in the row keeps its case. The print does
        // the same on its own, with LOWER in the layout.
        if (k.field == u"DESCART" || k.field == u"DESCCAU")
            k.getText = [](const QVariant &v) { return v.toString().toLower(); };
        if (k.field == u"CAUSALE" || k.field == u"DESCCAU")
            k.canGroup = false;
    }
    QVBoxLayout *p = Pagina("dxTS_LISTA", QStringLiteral("Lista"));
    // The columns are moved into the list here, so any change to them has to come before this
    // point.
    auto lista = std::make_unique<Lista_selezione>(p->parentWidget(), g, std::move(c),
                                                   std::vector<ui::GridBand>{{QStringLiteral("ARTICOLO")},
                                                                             {QStringLiteral("QTA'")},
                                                                             {QStringLiteral("MOVIMENTO")},
                                                                             {QStringLiteral("CAUSALE")},
                                                                             {QStringLiteral("COMMESSA")}});
    // The grid is taken from the list before the list itself is moved into Imposta_griglia; after
    // that move the local pointer is null.
    p->addWidget(lista->griglia, 1);
    Imposta_griglia(std::move(lista), p->parentWidget());
    resize(900, 600);
}

TFM_SSMOVSPER::~TFM_SSMOVSPER()
{
    // A newer instance may hold the global by now, and must not lose it when this one closes.
    if (FM_SSMOVSPER == this)
        FM_SSMOVSPER = nullptr;
}

bool TFM_SSMOVSPER::formShow()
{
    FM_SSMOVSPER = this;
    // This table lives only for the call, unlike those in m_t, which last as long as the form.
    Tabella catalogo(QStringLiteral("TABM2"));
    Tabelle &t = *m_t;
    // On failure the form is refused before its combos are filled.
    if (!Apri_archivi(false, {&t.areedit, &t.articoli, &Ditta(), &t.movdet, &t.movmag}, {}, catalogo, true))
        return false;
    const int lavoro = Sessione_corrente().Anno_lavoro;
    QStringList voci;
    QString anni;
    // Each entry adds one year to the one before, so the index equals the number of earlier years.
    // With work year 2010, index 0 reads "2010" and index 2 reads "2010-2009-2008".
    for (int i = 0; i <= 5; ++i) {
        anni += (i ? QStringLiteral("-") : QString()) + QString::number(lavoro - i);
        voci << anni;
    }
    // The form can be shown more than once; without the clear the entries would pile up and the
    // index would no longer match the years.
    CB_ANNI->clear();
    CB_ANNI->addItems(voci);
    Azzera_variabili();
    return true;
}

void TFM_SSMOVSPER::Azzera_variabili()
{
    Lista_stampa::Azzera_variabili();
    Carica_depositi(CB_DEPOSITO);
    if (ME_DATAELAB)
        ME_DATAELAB->setFocus();
}

// The changed flag is ignored, so the job is looked up again at every exit from its field, even
// with the same code.
void TFM_SSMOVSPER::Uscita_campo(QWidget *w, bool)
{
    if (w == AE_COMMESSA)
        Cerca_commessa_campo(AE_COMMESSA, LB_D_COMMESSA, false);
}

void TFM_SSMOVSPER::Istruzione(QString &sql, std::vector<SqlValue> &valori) const
{
    Richiesta_schede_personale r;
    const Sessione &s = Sessione_corrente();
    // A combo with no selection gives -1, which would leave the loop below without a single year;
    // it counts as the work year alone.
    const int precedenti = std::max(0, CB_ANNI->currentIndex());
    for (int anno = s.Anno_lavoro; anno >= s.Anno_lavoro - precedenti; --anno) {
        // A table no folder holds keeps an empty folder: the statement then
        // fails with the engine's word, the year is not dropped unseen.
        auto tabella = [&](const QString &cartella, const QString &nome) {
            const QString f = nome + QStringLiteral(".DBF");
            // The work year's file is searched by name alone, and the folder passed in is ignored;
            // an earlier year's file is searched starting from that year's folder. The result is
            // an absolute path in brackets without the extension, such as "[/dati/area/MOVDET]".
            const QString d = anno == s.Anno_lavoro ? Cerca_cartella_file(f) : Cerca_file_percorso(f, cartella);
            return QStringLiteral("[") + (d.isEmpty() ? QString() : QDir(d).absolutePath()) + QLatin1Char('/') + nome +
                   QLatin1Char(']');
        };
        // For the work year this folder serves only the emptiness test below, because the lambda
        // does not use it.
        const QString cartella = anno == s.Anno_lavoro ? s.Area_1
                                                       : Cartella_anno_lista(anno, {QStringLiteral("MOVDET.DBF")},
                                                                             QStringLiteral("movimenti"), false);
        // Only a year without its area or its movement lines is left out.
        const QString righe = QStringLiteral("MOVDET.DBF");
        // A skipped year does not stop the loop, so r.anni may hold fewer years than the user
        // chose, newest first.
        if (cartella.isEmpty() ||
            (anno == s.Anno_lavoro ? Cerca_cartella_file(righe) : Cerca_file_percorso(righe, cartella)).isEmpty())
            continue;
        // The values go in by position, so their order must follow the fields of Anno. The empty
        // one keeps the place of the job descriptions, set just below.
        Richiesta_schede_personale::Anno a{
            tabella(cartella, QStringLiteral("MOVDET")), tabella(cartella, QStringLiteral("PERSONA")), QString(),
            tabella(cartella, QStringLiteral("MOVMAG")), tabella(cartella, QStringLiteral("CAUSAMAG"))};
        // The job descriptions sit beside the staff table.
        a.desccom = a.persona;
        // The slash and the bracket tie the replacement to the table name at the end: in
        // "[/dati/PERSONA/PERSONA]" the folder stays and only the last part becomes DESCCOM.
        a.desccom.replace(QStringLiteral("/PERSONA]"), QStringLiteral("/DESCCOM]"));
        r.anni.push_back(a);
    }
    r.data_iniziale = ME_DATAINI->date();
    r.data_finale = ME_DATAFIN->date();
    r.persona = Stringa_in_intero(AE_CODPER->text());
    r.commessa = Stringa_in_intero(AE_COMMESSA->text());
    // Index 0 is the entry that names no deposit, as Etichette also treats it; a combo without
    // selection is brought back to it.
    r.deposito = std::max(0, CB_DEPOSITO->currentIndex());
    r.ordinamento = CB_ORDINAMENTO->currentIndex();
    const Istruzione_scheda i = Istruzione_schede_personale(r);
    // The text and the values come from the same call and belong together: neither can be changed
    // without the other.
    sql = i.righe.join(QLatin1Char('\n'));
    valori = i.valori;
}

void TFM_SSMOVSPER::Carica_griglia()
{
    // The column is found by name, so the order of the columns in the constructor can change
    // freely.
    Lista()->Carica(Righe_esecuzione(), {Lista()->Colonna(QStringLiteral("NOME"))});
}

std::vector<std::pair<QString, QString>> TFM_SSMOVSPER::Etichette() const
{
    // Job and deposit share one label, and a part not chosen adds nothing: job 120 alone gives
    // "Commessa : 120" and some trailing blanks.
    QString tipo;
    if (Stringa_in_intero(AE_COMMESSA->text()) > 0)
        tipo += QStringLiteral("Commessa : ") + AE_COMMESSA->text() + QStringLiteral("    ");
    if (CB_DEPOSITO->currentIndex() > 0)
        tipo += QStringLiteral("Deposito : ") + CB_DEPOSITO->currentText();
    // A date that is not valid is passed as empty text, so whatever an unfilled date field
    // displays does not reach the print.
    const QDate da = ME_DATAINI->date(), a = ME_DATAFIN->date();
    return {{QStringLiteral("LBS_INTETIPO"), tipo},
            {QStringLiteral("LBS_PERIODO"),
             Testo_intervallo(QStringLiteral("Periodo"), da.isValid() ? ME_DATAINI->text() : QString(),
                              a.isValid() ? ME_DATAFIN->text() : QString())}};
}

// The sheet is given upright and turned by the orientation: 297 less the two side margins of 3
// leaves 291 across, which is where the last column ends (261 + 30). A wider column must take its
// room from the others. A new group starts whenever NOME changes, so the rows must arrive with
// equal names together, or a name would be headed twice. LBS_PERIODO and LBS_INTETIPO are empty
// here because Etichette supplies their text under these names.
QByteArray TFM_SSMOVSPER::Layout_interno()
{
    // The "~" in the raw string's delimiter is needed: the XML contains a closing parenthesis
    // followed by a quote, as after DI_ANNOLAV, which would end a plain raw string there.
    return QByteArrayLiteral(R"~(<?xml version="1.0" encoding="UTF-8"?>
<report version="1" title="Movimenti - Schede Personale" pipeline="PP_STAMPA">
 <page width="210" height="297" orientation="landscape" left="3" top="3" right="3" bottom="3"/>
 <pipeline name="PP_DITTA" fields="DI_RAGIONE,DI_INDIRIZ,DI_CAPCITT,DI_PARTITA,DI_ANNOLAV"/>
 <pipeline name="PP_STAMPA" fields="ARTICOLO,DESCART,N_REGISTRA,DATA_REG,UM,COMMESSA,DESCRIZION,QTASCA,QTACAR,NOME,CAUSALE,DESCCAU"/>
 <group name="GR_NOME" breakOn="PP_STAMPA.NOME"/>
 <band kind="pageHeader" height="24">
  <field name="DB_DI_RAGIONE" x="0" y="0" w="150" h="6" size="11" bold="1" pipeline="PP_DITTA" field="DI_RAGIONE"/>
  <field name="DB_ANNO" x="150" y="0" w="30" h="6" expression="&quot;Anno &quot; + LTRIM(STR(PP_DITTA.DI_ANNOLAV))"/>
  <label name="LBS_TITOLO" x="180" y="0" w="110" h="7" size="12" bold="1" align="right"><text>MOVIMENTI - SCHEDE PERSONALE</text></label>
  <field name="DB_DI_INDIRIZ" x="0" y="7" w="190" h="4.5" expression="TRIM(PP_DITTA.DI_INDIRIZ) + &quot;  &quot; + TRIM(PP_DITTA.DI_CAPCITT) + IIF(EMPTY(PP_DITTA.DI_PARTITA), &quot;&quot;, &quot;  P.IVA &quot; + TRIM(PP_DITTA.DI_PARTITA))"/>
  <label name="LBS_PERIODO" x="190" y="7" w="100" h="4.5" align="right"><text></text></label>
  <label name="LBB_ARTICOLO" x="0" y="14" w="115" h="4.5" bold="1" align="center"><text>ARTICOLO</text></label>
  <label name="LBB_MOVIMENTO" x="116" y="14" w="36" h="4.5" bold="1" align="center"><text>MOVIMENTO</text></label>
  <label name="LBB_QUANTITA" x="153" y="14" w="41" h="4.5" bold="1" align="center"><text>QUANTITA'</text></label>
  <label name="LBB_COMMESSA" x="196" y="14" w="55" h="4.5" bold="1" align="center"><text>COMMESSA</text></label>
  <label name="LBB_CAUSALE" x="252" y="14" w="39" h="4.5" bold="1" align="center"><text>CAUSALE</text></label>
  <label name="LBT_ARTICOLO" x="0" y="18.5" w="30" h="4.5" bold="1"><text>codice</text></label>
  <label name="LBT_DESCART" x="31" y="18.5" w="75" h="4.5" bold="1"><text>descrizione</text></label>
  <label name="LBT_UM" x="107" y="18.5" w="8" h="4.5" bold="1"><text>um</text></label>
  <label name="LBT_NUMERO" x="116" y="18.5" w="14" h="4.5" bold="1" align="right"><text>numero</text></label>
  <label name="LBT_DATA" x="132" y="18.5" w="20" h="4.5" bold="1"><text>data</text></label>
  <label name="LBT_USCITA" x="153" y="18.5" w="20" h="4.5" bold="1" align="right"><text>uscita</text></label>
  <label name="LBT_ENTRATA" x="174" y="18.5" w="20" h="4.5" bold="1" align="right"><text>entrata</text></label>
  <label name="LBT_COMMESSA" x="196" y="18.5" w="14" h="4.5" bold="1"><text>cod.</text></label>
  <label name="LBT_DESCCOM" x="211" y="18.5" w="40" h="4.5" bold="1"><text>descrizione</text></label>
  <label name="LBT_CAUSALE" x="252" y="18.5" w="8" h="4.5" bold="1"><text>n.</text></label>
  <label name="LBT_DESCCAU" x="261" y="18.5" w="30" h="4.5" bold="1"><text>descrizione</text></label>
 </band>
 <band kind="groupHeader" group="GR_NOME" height="6">
  <field name="DB_NOME" x="0" y="1" w="200" h="4.5" bold="1" pipeline="PP_STAMPA" field="NOME"/>
 </band>
 <band kind="detail" height="4.8" stretch="1">
  <line name="LN_RIGA" x="0" y="0" w="291" h="0"/>
  <field name="DB_ARTICOLO" x="0" y="0.3" w="30" h="4.5" pipeline="PP_STAMPA" field="ARTICOLO"/>
  <field name="DB_DESCART" x="31" y="0.3" w="75" h="4.5" wordWrap="1" stretch="1" expression="LOWER(PP_STAMPA.DESCART)"/>
  <field name="DB_UM" x="107" y="0.3" w="8" h="4.5" pipeline="PP_STAMPA" field="UM"/>
  <field name="DB_N_REGISTRA" x="116" y="0.3" w="14" h="4.5" align="right" pipeline="PP_STAMPA" field="N_REGISTRA" format="0" blankWhenZero="1"/>
  <field name="DB_DATA_REG" x="132" y="0.3" w="20" h="4.5" pipeline="PP_STAMPA" field="DATA_REG" blankWhenZero="1"/>
  <field name="DB_QTASCA" x="153" y="0.3" w="20" h="4.5" align="right" pipeline="PP_STAMPA" field="QTASCA" format="#,0.###" blankWhenZero="1"/>
  <field name="DB_QTACAR" x="174" y="0.3" w="20" h="4.5" align="right" pipeline="PP_STAMPA" field="QTACAR" format="#,0.###" blankWhenZero="1"/>
  <field name="DB_COMMESSA" x="196" y="0.3" w="14" h="4.5" pipeline="PP_STAMPA" field="COMMESSA" format="0" blankWhenZero="1"/>
  <field name="DB_DESCRIZION" x="211" y="0.3" w="40" h="4.5" expression="LOWER(PP_STAMPA.DESCRIZION)"/>
  <field name="DB_CAUSALE" x="252" y="0.3" w="8" h="4.5" pipeline="PP_STAMPA" field="CAUSALE" format="0" blankWhenZero="1"/>
  <field name="DB_DESCCAU" x="261" y="0.3" w="30" h="4.5" expression="LOWER(PP_STAMPA.DESCCAU)"/>
 </band>
 <band kind="pageFooter" height="6">
  <label name="LBS_DATAELAB" x="0" y="1" w="40" h="4.5"><text></text></label>
  <label name="LBS_INTETIPO" x="45" y="1" w="200" h="4.5"><text></text></label>
  <sysvar name="SV_PAGINA" x="250" y="1" w="41" h="4.5" align="right"><text>pageofpages</text></sysvar>
 </band>
</report>
)~");
}

} // namespace vorn
