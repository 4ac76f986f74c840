/*
 * Runs the record form for vehicle models kept in MEZZI, with extra pages for frames, quantities
 * per deposit, and open customer and supplier orders. The constructor builds the controls,
 * formShow then creates the work tables, and from there the base form drives the hooks for
 * clearing, loading, saving and deleting. A page fills its grid when it comes into view or when a
 * model is loaded while it is showing. State shared between these steps includes m_riga_deposito,
 * the remembered account pairs and prices, and m_telai_di; Dopo_azzeramento resets them so that
 * nothing from one model reaches the next.
 */
#include "masterdata/articoli_mezzi/u_gesmez.h"

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/anagrafiche/ordini_mezzo.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/mezzi.h"
#include "lib/documenti/registrazione.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/conti.h"
#include "lib/liste/liste.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/form_keys.h"
#include "platform/ui/long_operation.h"
#include "platform/ui/work_grid.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include <algorithm>

namespace vorn {

TFM_GESMEZ *FM_GESMEZ = nullptr;

namespace {

// A free function, because its result feeds the base constructor, at a point where no member of
// the form exists yet.
Descrizione_scheda Descrizione_mezzi()
{
    Descrizione_scheda d;
    d.nome_form = QStringLiteral("FM_GESMEZ");
    d.titolo = QStringLiteral(" Gestione Mezzi");
    d.tabella = QStringLiteral("MEZZI");
    // The tables that the methods below request by name through Tabella_laterale are in this list.
    // A new lookup on another table needs its name added here as well.
    d.altre_tabelle = {QStringLiteral("CLASSI"),   QStringLiteral("DEPOSITI"), QStringLiteral("FORNITOR"),
                       QStringLiteral("GRUPPI"),   QStringLiteral("MEZZITEL"), QStringLiteral("PIACON"),
                       QStringLiteral("TAB_DEP"),  QStringLiteral("TAB_IVA"),  QStringLiteral("TAB_MAG"),
                       QStringLiteral("TIPOPROD"), QStringLiteral("TIPOSTMA")};
    d.opzioni = QStringLiteral("EKMSTU");
    // The same 20 is the length of the code field, of the CODICE column in the _TELAI work table
    // and of the padded keys passed to Seek. Changing one means changing them together.
    d.larghezza_codice = 20;
    d.senza_nome = QStringLiteral("ATTENZIONE ! Inserire la descrizione");
    // Dopo_caricamento shows this text too, when the model itself could be edited but its deposit
    // row could not be locked.
    d.bloccato = QStringLiteral(" Modello bloccato da altro utente");
    d.vuoto = QStringLiteral("Attenzione ! Archivio Modelli vuoto.");
    // Controlli_salvataggio shows this message itself, because it looks for duplicates before it
    // checks the prices and the VAT code.
    d.duplicato = QStringLiteral("ATTENZIONE ! Codice Mezzi già presente in archivio. Mezzo non confermato");
    d.elimina = QStringLiteral("Eliminazione Modello. Confermi ?");
    d.titolo_elimina = QStringLiteral(" Modelli ");
    // A moved model or one with frames is refused before the question.
    d.verifica_prima_della_domanda = true;
    return d;
}

// The band of the commitment and order grids while not being built.
QString Banda_ordini(bool clienti)
{
    return clienti ? QStringLiteral("Ordini da Impegnato Clienti") : QStringLiteral("Ordini da Ordinato Fornitori");
}

// Fields the F9 save keeps for the next model.
const QStringList kMantenuti{
    QStringLiteral("ED_DESC"),        QStringLiteral("ED_STATUS"),      QStringLiteral("ED_STATUSA"),
    QStringLiteral("ED_STATUSB"),     QStringLiteral("ED_STATUSC"),     QStringLiteral("ED_STATUSD"),
    QStringLiteral("ED_TIPO_PROD"),   QStringLiteral("AE_SCONTO_1"),    QStringLiteral("AE_SCONTO_2"),
    QStringLiteral("AE_PREZZO"),      QStringLiteral("ED_GRUPPO"),      QStringLiteral("ED_UNITA_MISU"),
    QStringLiteral("ED_ALIQUOTA"),    QStringLiteral("ED_CLASSE"),      QStringLiteral("AE_MMCC_FORAB"),
    QStringLiteral("AE_SSSS_FORAB"),  QStringLiteral("AE_MMCC_RICAV"),  QStringLiteral("AE_SSSS_RICAV"),
    QStringLiteral("ED_NOTE_A"),      QStringLiteral("ED_NOTE_B"),      QStringLiteral("ED_NOTE_C"),
    QStringLiteral("ED_NOTE_D"),      QStringLiteral("CB_CONTODEP"),    QStringLiteral("CB_USATO"),
    QStringLiteral("CB_IMMLIB"),      QStringLiteral("ED_MODELLO"),     QStringLiteral("ED_COLORE"),
    QStringLiteral("ED_MARCA"),       QStringLiteral("AE_CILINDRATA"),  QStringLiteral("AE_ANNO"),
    QStringLiteral("AE_MAXSCONTO"),   QStringLiteral("LB_D_STATUS"),    QStringLiteral("LB_D_STATUSA"),
    QStringLiteral("LB_D_STATUSB"),   QStringLiteral("LB_D_STATUSC"),   QStringLiteral("LB_D_STATUSD"),
    QStringLiteral("LB_D_TIPO_PROD"), QStringLiteral("LB_D_CLASSE"),    QStringLiteral("LB_D_GRUPPO"),
    QStringLiteral("LB_D_MCSSFORAB"), QStringLiteral("LB_D_MCSSRICAV"), QStringLiteral("LB_D_ALIQUOTA")};

} // namespace

// Builds the controls page by page. Riga takes no page argument, so the rows must stay after the
// Pagina call of their page. Object names matter as much as pointers: other methods find the
// fields by name, for example AE_IMPEGNATO or LB_D_CLASSE, so renaming a field here breaks those
// searches at run time and not at compile time.
TFM_GESMEZ::TFM_GESMEZ(QWidget *owner)
    : Anagrafica_mezzi(owner, Descrizione_mezzi(), false, kFiltro_iva_vendite, kFiltro_iva_vendite_sql),
      m_telai(std::make_shared<Tabella>(QStringLiteral("_TELAI")))
{
    TB_CONART =
        new ui::ToolButton(QStringLiteral(" F9 - Salva e lascia alcuni dati"), this, QStringLiteral("TB_CONART"));
    TB_CONART->setToolTip(QStringLiteral("F9 - Conferma e lascia alcuni dati per l'inserimento di un nuovo codice"));
    QObject::connect(TB_CONART, &QToolButton::clicked, this, [this] { TB_CONARTClick(); });
    TB_CONF->setText(QStringLiteral(" F10 - Conferma"));
    TB_PREV->setToolTip(QStringLiteral("F5 - Ricerca codice precedente"));
    TB_NEXT->setToolTip(QStringLiteral("F6 - Ricerca codice seguente"));

    Pagina(QStringLiteral("modelli"), QStringLiteral("TS_MODELLI"));
    ED_CODICE = Testo(QStringLiteral("CODICE"), 20, true);
    ED_DESC = Testo(QStringLiteral("DESC"), 90);
    Imposta_codice(ED_CODICE, ED_DESC);
    BTR_CODICE->setToolTip(QStringLiteral("Ricerca il modello"));
    BTR_TELAIO = Pulsante_ricerca(QStringLiteral("BTR_TELAIO"), QStringLiteral("Ricerca il telaio"),
                                  [this] { BTR_TELAIOClick(); });
    auto *img_codice = new ui::ToolButton(QStringLiteral("*"), this, QStringLiteral("IMG_CODICE"));
    QObject::connect(img_codice, &QToolButton::clicked, this, [this] { IMG_CODICEClick(); });
    auto *img_desc = new ui::ToolButton(QStringLiteral("*"), this, QStringLiteral("IMG_DESC"));
    QObject::connect(img_desc, &QToolButton::clicked, this, [this] { IMG_DESCClick(); });
    Riga(QStringLiteral("Codice"), {ED_CODICE, BTR_CODICE, BTR_TELAIO, img_codice, TB_CONART});
    Riga(QStringLiteral("Descrizione"), {ED_DESC, img_desc});
    // Si is item 0 in this list, while the lists built from no_si below have No as item 0. Sharing
    // one list between them would swap the meaning of the selected item.
    Riga(QStringLiteral("Codice attivo"),
         {Elenco(QStringLiteral("ATTIVO"), {QStringLiteral("Si"), QStringLiteral("No")})});
    m_mmcc_for = Intero(QStringLiteral("MMCC_FORAB"), 4);
    m_ssss_for = Intero(QStringLiteral("SSSS_FORAB"), 4);
    m_d_for = Etichetta(QStringLiteral("MCSSFORAB"));
    Riga(QStringLiteral("Fornitore"),
         {m_mmcc_for, m_ssss_for,
          Pulsante_ricerca(QStringLiteral("BTR_MCSSFORAB"), QStringLiteral("Ricerca il fornitore"),
                           [this] { Lista_fornitori(m_mmcc_for, m_ssss_for, m_d_for); }),
          m_d_for});
    Riga(QStringLiteral("Unità di misura"), {Testo(QStringLiteral("UNITA_MISU"), 2)});
    // Side codes: field, width, table, label.
    struct Laterale
    {
        const char *campo;
        int larghezza;
        const char *tabella;
        const char *etichetta;
    };
    // The first entry gives all the names of its row: CLASSE becomes ED_CLASSE for the field,
    // BTR_CLASSE for the button and LB_D_CLASSE for the description. Codice_laterale later works
    // back from the field name to the label, so the three must keep the same ending.
    const Laterale laterali[] = {{"CLASSE", 10, "CLASSI", "Classe"},     {"STATUS", 5, "TIPOSTMA", "Status"},
                                 {"GRUPPO", 10, "GRUPPI", "Gruppo"},     {"TIPO_PROD", 5, "TIPOPROD", "Tipo prodotto"},
                                 {"STATUSA", 5, "TIPOSTMA", "Status A"}, {"STATUSB", 5, "TIPOSTMA", "Status B"},
                                 {"STATUSC", 5, "TIPOSTMA", "Status C"}, {"STATUSD", 5, "TIPOSTMA", "Status D"}};
    // The button's lambda copies the pointer e and does not touch l, which no longer exists when
    // the user clicks.
    for (const Laterale &l : laterali) {
        QLineEdit *e = Testo(QString::fromLatin1(l.campo), l.larghezza, true);
        ui::DescLabel *d = Etichetta(QString::fromLatin1(l.campo));
        Riga(QString::fromLatin1(l.etichetta),
             {e,
              Pulsante_ricerca(QStringLiteral("BTR_") + QString::fromLatin1(l.campo),
                               QStringLiteral("Ricerca ") + QString::fromLatin1(l.etichetta),
                               [this, e] { Codice_laterale(e, true, false); }),
              d});
    }
    Campo_ricavi();
    Campo_iva();
    Riga(QStringLiteral("% Sconto n° 1 - 2"),
         {Numero(QStringLiteral("SCONTO_1"), 2, 5), Numero(QStringLiteral("SCONTO_2"), 2, 5)});
    const QStringList no_si{QStringLiteral("No"), QStringLiteral("Si")};
    // Each field of a row with its own caption.
    auto didascalia = [this](const char *t) { return new QLabel(QString::fromUtf8(t), this); };
    Riga(QStringLiteral("Modello C/Deposito"), {Elenco(QStringLiteral("CONTODEP"), no_si), didascalia("Modello Usati"),
                                                Elenco(QStringLiteral("USATO"), no_si)});
    Riga(QStringLiteral("Costo ultimo"), {Numero(QStringLiteral("COSTO"), 2, 15), didascalia("Costo medio"),
                                          Numero(QStringLiteral("COSTOMEDIO"), 2, 15)});
    AE_PREZZO = Numero(QStringLiteral("PREZZO"), 2, 15, true);
    AE_PREZZOLOR = Numero(QStringLiteral("PREZZOLOR"), 2, 15, true);
    Riga(QStringLiteral("Listino al netto di spese (Iva esclusa)"),
         {AE_PREZZO, didascalia("Listino al netto di spese (Iva inclusa)"), AE_PREZZOLOR});
    Riga(QStringLiteral("Carichi (qtà / qtà costo medio / valore / data)"),
         {Numero(QStringLiteral("PRO_CAR_QU"), 3, 9, true), Numero(QStringLiteral("PRO_CAR_QC"), 3, 9, true),
          Numero(QStringLiteral("PRO_CAR_VA"), 2, 15, true), Data(QStringLiteral("DATA_U_CAR"))});
    Riga(QStringLiteral("Scarichi (qtà / valore / data)"),
         {Numero(QStringLiteral("PRO_SCA_QU"), 3, 9, true), Numero(QStringLiteral("PRO_SCA_VA"), 2, 15, true),
          Data(QStringLiteral("DATA_U_SCA"))});
    Riga(QStringLiteral("Ordinato"), {Numero(QStringLiteral("ORDINATO"), 3, 9, true), didascalia("Impegnato"),
                                      Numero(QStringLiteral("IMPEGNATO"), 3, 9, true), didascalia("Giacenza attuale"),
                                      Numero(QStringLiteral("GIACENZA"), 3, 9, true)});

    m_pagina_altri = Pagina(QStringLiteral("altri dati"), QStringLiteral("TS_ALTRI"));
    for (const char *n : {"NOTE_A", "NOTE_B", "NOTE_C", "NOTE_D"})
        Riga(QStringLiteral("NOTE"), {Testo(QString::fromLatin1(n), 75)});
    Riga(QStringLiteral("Modello"),
         {Testo(QStringLiteral("MODELLO"), 15), didascalia("Marca"), Testo(QStringLiteral("MARCA"), 15),
          didascalia("Colore"), Testo(QStringLiteral("COLORE"), 10)});
    Riga(QStringLiteral("Cilindrata"), {Intero(QStringLiteral("CILINDRATA"), 4), didascalia("Anno di produzione"),
                                        Intero(QStringLiteral("ANNO"), 4)});
    Riga(QStringLiteral("Max % di sconto"), {Numero(QStringLiteral("MAXSCONTO"), 2, 5)});
    Riga(QStringLiteral("Imm.ne/Libretto"),
         {Elenco(QStringLiteral("IMMLIB"),
                 {QString(), QStringLiteral("Immatricolazione / Passaggio"), QStringLiteral("Libretto")},
                 QStringLiteral(" IL"))});
    Riga(QStringLiteral("Ordinato"), {Numero(QStringLiteral("COSTO_ORD"), 4, 15), Data(QStringLiteral("DATA_C_ORD"))});
    Riga(QStringLiteral("Precedente"),
         {Numero(QStringLiteral("COSTO_OLD"), 4, 15), Data(QStringLiteral("DATA_C_OLD"))});
    Riga(QStringLiteral("Data consegna ordinato"), {Data(QStringLiteral("DATA_O_CON"))});
    // Only a mirror of AE_COSTO, which sits on the first page. Its text is refreshed when this
    // page is opened and when a model is loaded.
    m_costo_ultimo = Etichetta(QStringLiteral("COSTO_U"));
    Riga(QStringLiteral("Ultimo"), {m_costo_ultimo, Data(QStringLiteral("DATA_U_COS"))});
    Riga(QStringLiteral("N° operazioni"),
         {Intero(QStringLiteral("ROTAZIONE"), 5), didascalia("Giacenza iniziale"),
          Numero(QStringLiteral("GIACENZA_I"), 3, 9, true), didascalia("Valore iniziale"),
          Numero(QStringLiteral("VALORE_I"), 2, 15, true)});

    m_pagina_telai = Pagina(QStringLiteral("telai"), QStringLiteral("PN_TELAI"));
    DBG_TELAI = new ui::WorkGrid(this, QStringLiteral("DBG_TELAI"));
    // Builds one column for the frames grid. The name gets the grid's prefix, while the field
    // stays bare because it must match a column of the _TELAI work table created in formShow.
    auto colonna = [](const char *campo, const char *titolo, int larghezza, char tipo) {
        ui::GridColumn c;
        c.name = QStringLiteral("DBG_TELAI") + QString::fromLatin1(campo);
        c.field = QString::fromLatin1(campo);
        c.caption = QString::fromLatin1(titolo);
        c.width = larghezza;
        c.type = tipo;
        // Numeric columns show three decimals, as many as the N columns of the work table store.
        if (tipo == 'N')
            c.getText = [](const QVariant &v) {
                return Formatta_picture(v.toDouble(),
                                        {.picture = QStringLiteral("@ZE 999.999.999,999"), .decimali = 3});
            };
        return c;
    };
    ui::GridColumn ordine = colonna("IMPEGNATO", "ordine", 80, 'N'),
                   contratto = colonna("IMPECONTR", "contratto", 80, 'N');
    // Orders and contracts share the second band, index 1, so the setBands call below has to
    // provide at least two.
    ordine.band = contratto.band = 1;
    DBG_TELAI->setColumns({colonna("TELAIO", "codice", 150, 'C'), colonna("DESC", "descrizione", 250, 'C'),
                           colonna("GIACENZA", "giacenza", 80, 'N'), colonna("DESCDEP", "deposito", 120, 'C'), ordine,
                           contratto});
    DBG_TELAI->setBands({{}, {}});
    Griglia_sola_lettura(DBG_TELAI);
    Riga(QStringLiteral("Telai"), {DBG_TELAI});

    m_pagina_depositi = Pagina(QStringLiteral("depositi"), QStringLiteral("PN_DEPOSITI"));
    // Box i belongs to column QTAi of DEPOSITI but is stored at m_qta[i - 1], so QTA1 is m_qta[0]
    // and QTA32 is m_qta[31]. The 32 is repeated in the loops that load, save and clear these
    // boxes, and in the AE_QTA32 test in Tasto.
    for (int i = 1; i <= 32; ++i) {
        auto *e = new ui::AlignEdit(this, QStringLiteral("AE_QTA%1").arg(i));
        e->setNumDec(3);
        e->setMaxLength(13);
        // A deposit may hold a negative quantity, so the box has to accept the minus sign.
        e->setNegativo(true);
        e->setTextass(false);
        m_qta.push_back(e);
        auto *l = new ui::DescLabel(this, QStringLiteral("LB_DE_%1").arg(i));
        m_nomi_depositi.push_back(l);
        Riga(QString::number(i), {l, e});
    }
    // These calls also create the two work tables in m_ordini. They must come before the onClose
    // call at the end, which copies those pointers.
    Crea_pagina_ordini(true);
    Crea_pagina_ordini(false);
    m_pannelli_nomi = {
        // costs and prices, values, initial, progressives, costs of "altri dati"
        QStringLiteral("AE_COSTO"),      QStringLiteral("AE_COSTOMEDIO"), QStringLiteral("AE_PREZZO"),
        QStringLiteral("AE_PREZZOLOR"),  QStringLiteral("AE_ORDINATO"),   QStringLiteral("AE_IMPEGNATO"),
        QStringLiteral("AE_GIACENZA"),   QStringLiteral("AE_ROTAZIONE"),  QStringLiteral("AE_GIACENZA_I"),
        QStringLiteral("AE_VALORE_I"),   QStringLiteral("AE_PRO_CAR_QU"), QStringLiteral("AE_PRO_CAR_QC"),
        QStringLiteral("AE_PRO_CAR_VA"), QStringLiteral("ME_DATA_U_CAR"), QStringLiteral("AE_PRO_SCA_QU"),
        QStringLiteral("AE_PRO_SCA_VA"), QStringLiteral("ME_DATA_U_SCA"), QStringLiteral("AE_COSTO_ORD"),
        QStringLiteral("ME_DATA_C_ORD"), QStringLiteral("AE_COSTO_OLD"),  QStringLiteral("ME_DATA_C_OLD"),
        QStringLiteral("ME_DATA_O_CON"), QStringLiteral("LB_D_COSTO_U"),  QStringLiteral("ME_DATA_U_COS")};
    // These five names are in the longer list above as well, so a cost field added to the form
    // belongs in both.
    m_costi_nomi = {QStringLiteral("AE_COSTO"), QStringLiteral("AE_COSTOMEDIO"), QStringLiteral("LB_D_COSTO_U"),
                    QStringLiteral("AE_COSTO_ORD"), QStringLiteral("AE_COSTO_OLD")};
    // The frames grid while it has the focus: navy bands, white bold text.
    QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget *prima, QWidget *ora) {
        // focusChanged reports focus moves in the whole application. The two tests keep only those
        // that enter or leave the frames grid.
        if (ora == DBG_TELAI && prima != DBG_TELAI) {
            // Entering the grid attaches its table again and moves to the first row, so a row
            // selected earlier is not kept when the focus comes back.
            Mostra_telai();
            DBG_TELAI->setBandStyle(QColor(Qt::darkBlue), QColor(Qt::white), true);
            DBG_TELAI->setCurrentRowColors(QColor::fromRgb(ui::kColorMoneyGreen), QColor());
        } else if (prima == DBG_TELAI && ora != DBG_TELAI) {
            DBG_TELAI->setBandStyle(QColor(), QColor(), false);
            DBG_TELAI->setCurrentRowColors(QColor(), QColor());
        }
    });
    QObject::connect(Pagine_widget(), &QTabWidget::currentChanged, this, [this](int) {
        QWidget *p = Pagine_widget()->currentWidget();
        // currentChanged passes only the new page, so m_pagina_vista holds the one being left.
        // Going from telai to impegnato, this test detaches the frames grid, m_pagina_vista moves
        // on, and then Pagina_ordini(true) runs.
        if (m_pagina_vista == m_pagina_telai && p != m_pagina_telai)
            DBG_TELAI->attachTable(nullptr);
        m_pagina_vista = p;
        if (p == m_pagina_altri)
            m_costo_ultimo->setText(findChild<QLineEdit *>(QStringLiteral("AE_COSTO"))->text());
        else if (p == m_pagina_telai)
            Elenca_telai();
        else if (p == m_ordini[0].pagina)
            Pagina_ordini(true);
        else if (p == m_ordini[1].pagina)
            Pagina_ordini(false);
    });
    for (QWidget *w :
         {static_cast<QWidget *>(AE_PREZZO), static_cast<QWidget *>(AE_PREZZOLOR), static_cast<QWidget *>(ED_ALIQUOTA),
          static_cast<QWidget *>(m_ssss_for), static_cast<QWidget *>(m_ssss_ric)})
        Sempre_controllato(w);
    // The lambda owns copies of the shared pointers and does not use the form, so the three tables
    // stay alive until it has closed them.
    onClose([telai = m_telai, c = m_ordini[0].lavoro, f = m_ordini[1].lavoro] {
        telai->Close();
        c->Close();
        f->Close();
    });
}

// One builder for both order pages. Index 0 of m_ordini is the customer side and index 1 the
// supplier side, and the same mapping is used in formShow, Pagina_ordini, Ripristina_ordini and
// the page handlers.
void TFM_GESMEZ::Crea_pagina_ordini(bool clienti)
{
    Pagina_ordine &p = m_ordini[clienti ? 0 : 1];
    // Keeps the control names of the two pages apart: IMP leads to TOTIMP, ARTIMP, AVVIMP and the
    // button LB_INFOIMPRIP, ORD to the same names with ORD.
    const QString lato = clienti ? QStringLiteral("IMP") : QStringLiteral("ORD");
    p.pagina = Pagina(clienti ? QStringLiteral("impegnato") : QStringLiteral("ordinato"),
                      clienti ? QStringLiteral("PN_IMPCLI") : QStringLiteral("PN_ORDFOR"));
    p.lavoro = std::make_shared<Tabella>(clienti ? QStringLiteral("_IMPCLIM") : QStringLiteral("_ORDFORM"));
    p.calcolato = Etichetta(QStringLiteral("TOT") + lato);
    p.archivio = Etichetta(QStringLiteral("ART") + lato);
    p.avviso = Etichetta(QStringLiteral("AVV") + lato);
    // The text is set once. After that, only the visibility of this label changes.
    p.avviso->setText(QStringLiteral("Attenzione ! Esiste una differenza dal totale calcolato"));
    p.ripristina =
        new ui::ToolButton(clienti ? QStringLiteral("Cliccare qui per ripristinare l'Impegnato dell'articolo")
                                   : QStringLiteral("Cliccare qui per ripristinare l'ordinato dell'articolo"),
                           this, QStringLiteral("LB_INFO") + lato + QStringLiteral("RIP"));
    QObject::connect(p.ripristina, &QToolButton::clicked, this, [this, clienti] { Ripristina_ordini(clienti); });
    Riga(QStringLiteral("Totale calcolato :"), {p.calcolato});
    Riga(clienti ? QStringLiteral("Impegnato articolo :") : QStringLiteral("Ordinato articolo :"), {p.archivio});
    Riga({}, {p.avviso, p.ripristina});
    p.griglia = new ui::WorkGrid(this, clienti ? QStringLiteral("DBG_IMPCLI") : QStringLiteral("DBG_ORDFOR"));
    auto colonna = [](const char *campo, const char *titolo, int larghezza, bool quantita) {
        ui::GridColumn c;
        c.name = QString::fromLatin1(campo);
        c.field = QString::fromLatin1(campo);
        c.caption = QString::fromLatin1(titolo);
        c.width = larghezza;
        c.type = quantita ? 'N' : 'C';
        if (quantita)
            c.getText = [](const QVariant &v) {
                return Formatta_picture(v.toDouble(),
                                        {.picture = QStringLiteral("@ZE 999.999.999,999"), .decimali = 3});
            };
        return c;
    };
    // Hidden columns are still part of the column list, so their fields can be used without being
    // shown. GRUPPO is one of them and supplies the headings of the groups.
    auto nascosta = [&colonna](const char *campo) {
        ui::GridColumn c = colonna(campo, campo, 60, false);
        c.visible = false;
        return c;
    };
    ui::GridColumn gruppo = nascosta("GRUPPO");
    gruppo.groupRowText = [](const QVariant &v, const ui::GridRow &) { return v.toString().trimmed(); };
    // The order counts: setGrouping below refers to GRUPPO by its zero-based position. QTA is 0,
    // DATA 1, NUMERO 2, NOTE 3, MMCC 4, SSSS 5, the name 6 and GRUPPO 7, so a column inserted
    // before it shifts that number.
    p.griglia->setColumns({colonna("QTA", clienti ? "impegnato" : "ordinato", 90, true),
                           colonna("DATA", "data", 80, false), colonna("NUMERO", "numero", 60, false),
                           colonna("NOTE", "note", 200, false), nascosta("MMCC"), nascosta("SSSS"),
                           nascosta(clienti ? "CLIENTE" : "FORNITORE"), gruppo});
    p.griglia->setBands({{Banda_ordini(clienti)}});
    // The rows under their customer's (supplier's) label.
    p.griglia->setGrouping({7});
    Griglia_sola_lettura(p.griglia);
    Riga({}, {p.griglia});
    // The two named pointers refer to the same widgets as p.griglia. Fuoco_caricamento returns
    // them when an order page is in view.
    if (clienti) {
        DBG_IMPCLI = p.griglia;
    } else {
        DBG_ORDFOR = p.griglia;
    }
}

// Recalculates the model's open orders, lists them and compares their total with the figure held
// in the model. Unlike the frames list, nothing is kept between visits: each showing of the page
// reads the orders again, so it picks up orders entered in the meantime.
void TFM_GESMEZ::Pagina_ordini(bool clienti)
{
    Pagina_ordine &p = m_ordini[clienti ? 0 : 1];
    // The grid is detached first, because its work table is emptied and refilled below while
    // events are being processed.
    p.griglia->attachTable(nullptr);
    p.avviso->setVisible(false);
    p.ripristina->setVisible(false);
    p.calcolato->clear();
    p.archivio->clear();
    // With no model loaded the page stays as just cleared: no totals, no warning and no rows.
    if (!Record_caricato || !p.lavoro->IsOpen())
        return;
    ui::BusyCursor clessidra;
    Tabella righe{clienti ? QStringLiteral("ORDMOVC") : QStringLiteral("ORDMOVF")},
        testate{clienti ? QStringLiteral("ORDCLI") : QStringLiteral("ORDFOR")}, catalogo{QStringLiteral("TABM2")};
    // The band doubles as a progress notice. Each way out after this point has to put the normal
    // caption back, as the failed opening just below does.
    p.griglia->setBands({{QStringLiteral("Elaborazione in corso. Attendere ...")}});
    if (!Apri_archivi(false, {&righe, &testate}, {}, catalogo, true)) {
        p.griglia->setBands({{Banda_ordini(clienti)}});
        return;
    }
    std::vector<Riga_ordine_mezzo> elenco;
    try {
        Richiesta_ordini_mezzo r;
        r.righe = &righe;
        r.testate = &testate;
        r.conti = Tabella_laterale(clienti ? QStringLiteral("PIACON") : QStringLiteral("FORNITOR"));
        r.clienti = clienti;
        r.codice = ED_CODICE->text();
        // Lets the window repaint during a long scan but holds back keys and mouse clicks, so the
        // user cannot change page or model and re-enter this method halfway. Qt keeps the held
        // input and delivers it later.
        r.ad_ogni_riga = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
        p.totale = Ordini_aperti_mezzo(r, elenco);
        // The table is read in the order of appending, so rows of one group must be next to each
        // other before they are written. The stable sort keeps the order in which they were found
        // within a group: B 1, A 2, B 3 becomes A 2, B 1, B 3.
        std::stable_sort(elenco.begin(), elenco.end(),
                         [](const Riga_ordine_mezzo &a, const Riga_ordine_mezzo &b) { return a.gruppo < b.gruppo; });
        Tabella &l = *p.lavoro;
        l.Zap();
        for (const Riga_ordine_mezzo &x : elenco) {
            l.AppendBlank();
            l.Replace("MMCC", R_INTEGER, x.mmcc);
            l.Replace("SSSS", R_INTEGER, x.ssss);
            l.ReplaceString(clienti ? "CLIENTE" : "FORNITORE", x.nome);
            l.Replace("QTA", R_DOUBLE, x.qta);
            l.ReplaceString("NOTE", x.note);
            l.ReplaceDate("DATA", x.data);
            l.Replace("NUMERO", R_INTEGER, x.numero);
            l.ReplaceString("GRUPPO", x.gruppo);
            // formShow gives the TELAIO column to the customer table alone, so the supplier side
            // has no field to write here.
            if (clienti)
                l.ReplaceString("TELAIO", x.telaio);
            l.Commit();
        }
    } catch (const TableError &e) {
        Errore_tabella(righe, e);
    }
    auto quantita = [](double v) {
        return Formatta_picture(v, {.picture = QStringLiteral("@ZE 999.999.999,999"), .decimali = 3});
    };
    // The stored figure is read from the form field and not from the record, then rounded to the
    // three decimals used for quantities.
    const double archivio = Arrotonda(
        3,
        Stringa_in_numero(
            findChild<QLineEdit *>(clienti ? QStringLiteral("AE_IMPEGNATO") : QStringLiteral("AE_ORDINATO"))->text()));
    p.calcolato->setText(quantita(p.totale));
    p.archivio->setText(quantita(archivio));
    // An exact comparison with no tolerance, which is why the field is rounded first. With a total
    // of 12.5, a field of 12,5 gives no warning, while 12,499 does.
    const bool diversi = archivio != p.totale;
    p.avviso->setVisible(diversi);
    // The repair writes to the model's record, so it is offered only while the confirm button is
    // visible.
    p.ripristina->setVisible(diversi && Pulsante_visibile(TB_CONF));
    // With no orders the grid stays detached and the focus stays where it was.
    if (!elenco.empty()) {
        p.griglia->attachTable(p.lavoro.get());
        p.griglia->setFocus(Qt::OtherFocusReason);
    }
    p.griglia->setBands({{Banda_ordini(clienti)}});
}

// Writes the calculated total straight into the model's record, without waiting for the user to
// confirm the form; other edits on the form are not written here. It returns false with no message
// when no model is loaded, when saving is not allowed or when the figures already agree.
bool TFM_GESMEZ::Ripristina_ordini(bool clienti)
{
    Pagina_ordine &p = m_ordini[clienti ? 0 : 1];
    QLineEdit *campo = findChild<QLineEdit *>(clienti ? QStringLiteral("AE_IMPEGNATO") : QStringLiteral("AE_ORDINATO"));
    if (!Record_caricato || !Abilita_salvataggio || Record_corrente == 0 ||
        Arrotonda(3, Stringa_in_numero(campo->text())) == p.totale)
        return false;
    Tabella &t = Archivio();
    try {
        // The archive may have moved since the model was loaded, so it is first put back on the
        // record being shown.
        t.Go(Record_corrente);
        t.Replace(clienti ? "IMPEGNATO" : "ORDINATO", R_DOUBLE, p.totale);
        t.Commit();
    } catch (const TableError &e) {
        Errore_tabella(t, e);
        return false;
    }
    // The screen changes only after the commit. If the write fails, the old figure, the warning
    // and the button all remain, and the user can try again.
    campo->setText(Decimale_o_vuoto(p.totale));
    p.archivio->setText(p.calcolato->text());
    p.avviso->setVisible(false);
    p.ripristina->setVisible(false);
    Mostra_messaggio(QStringLiteral("Aggiornamento effettuato."));
    return true;
}

TFM_GESMEZ::~TFM_GESMEZ() = default;

// The base form comes first, then the cost visibility, then the work tables. A false at any step
// means the form could not be prepared.
bool TFM_GESMEZ::formShow()
{
    if (!TFM_ANAGRAFICA::formShow() || !Leggi_visibilita_costi())
        return false;
    Applica_costi();
    // The four lists run in parallel: the fourth entry of each gives GIACENZA, type N, width 13, 3
    // decimals. Apart from DESCDEP, which Elenca_telai fills itself, the names are those of fields
    // in MEZZITEL, from which the rows are copied.
    if (!Crea_tabella_lavoro(*m_telai,
                             {.cartella = Sessione_corrente().Area_comune_2,
                              .file = QStringLiteral("_TELAI.DBF"),
                              .nomi = {QStringLiteral("CODICE"), QStringLiteral("TELAIO"), QStringLiteral("DESC"),
                                       QStringLiteral("GIACENZA"), QStringLiteral("DESCDEP"),
                                       QStringLiteral("IMPEGNATO"), QStringLiteral("IMPECONTR")},
                              .tipi = {'C', 'C', 'C', 'N', 'C', 'N', 'N'},
                              .larghezze = {20, 20, 90, 13, 20, 13, 13},
                              .decimali = {0, 0, 0, 3, 0, 3, 3}}) ||
        !Apri_tabella(*m_telai, true, QStringLiteral("_TELAI")))
        return false;
    for (int i = 0; i < 2; ++i) {
        QStringList nomi{QStringLiteral("MMCC"),
                         QStringLiteral("SSSS"),
                         i == 0 ? QStringLiteral("CLIENTE") : QStringLiteral("FORNITORE"),
                         QStringLiteral("QTA"),
                         QStringLiteral("NOTE"),
                         QStringLiteral("DATA"),
                         QStringLiteral("NUMERO"),
                         QStringLiteral("GRUPPO")};
        std::vector<char> tipi{'N', 'N', 'C', 'N', 'C', 'D', 'N', 'C'};
        std::vector<int> larghezze{4, 4, 30, 13, 30, 8, 6, 40}, decimali{0, 0, 0, 3, 0, 0, 0, 0};
        // The extra column is added to all four lists so that they keep the same length.
        if (i == 0) {
            nomi << QStringLiteral("TELAIO");
            tipi.push_back('C');
            larghezze.push_back(20);
            decimali.push_back(0);
        }
        Tabella &l = *m_ordini[i].lavoro;
        if (!Crea_tabella_lavoro(l, {.cartella = Sessione_corrente().Area_comune_2,
                                     .file = l.Nome() + QStringLiteral(".DBF"),
                                     .nomi = nomi,
                                     .tipi = tipi,
                                     .larghezze = larghezze,
                                     .decimali = decimali}) ||
            !Apri_tabella(l, true, l.Nome()))
            return false;
        // Its index by counterpart; the rows stay in the order they are
        // appended (by GRUPPO).
        try {
            // Both numbers are padded to four characters, so the key has a fixed width of eight:
            // 12 and 345 give two spaces, 12, one space, 345. Without the padding, the text order
            // would not follow the numeric order.
            l.Index(QDir(Sessione_corrente().Area_comune_2).filePath(l.Nome() + QStringLiteral(".NTX")).toStdString(),
                    QStringLiteral("STR(MMCC,4)+STR(SSSS,4)"));
            l.SetOrder(0);
        } catch (const TableError &e) {
            Errore_tabella(l, e);
            return false;
        }
    }
    // Comes last because clearing the form also empties the work tables, which have to be open by
    // now.
    Azzera_variabili();
    return true;
}

// A result of -1 means the search was not handled here, 0 that nothing usable was chosen, and a
// positive value that the archive stands on the chosen model.
int TFM_GESMEZ::Ricerca_codice(bool con_lista)
{
    if (!con_lista)
        return -1; // the typed code, sought by the skeleton
    const int r =
        Apri_lista_mezzi(Archivio(), Tabella_laterale(QStringLiteral("FORNITOR")), ED_CODICE->text(), 1, true, true);
    // A choice that leaves the archive on a record with a blank code counts as no choice.
    return r > 0 && !Archivio().GetTrimString("CODICE").isEmpty() ? r : 0;
}

// Returns everything this form adds to the base to the state of no model loaded: work tables,
// locks, remembered values and order pages.
void TFM_GESMEZ::Dopo_azzeramento()
{
    try {
        // The tests for open tables let this run even before formShow has opened them.
        for (Pagina_ordine &p : m_ordini)
            if (p.lavoro && p.lavoro->IsOpen())
                p.lavoro->Zap();
        if (m_telai->IsOpen())
            m_telai->Zap();
        // Releases the deposit row that Dopo_caricamento locked, so that other users can edit it
        // once the model is no longer shown.
        for (const char *n : {"MEZZITEL", "DEPOSITI"})
            if (Tabella *t = Tabella_laterale(QString::fromLatin1(n)); t && t->IsOpen())
                t->Unlock(0);
    } catch (const TableError &e) {
        Errore_tabella(*m_telai, e);
    }
    DBG_TELAI->attachTable(nullptr);
    for (Pagina_ordine &p : m_ordini) {
        p.griglia->attachTable(nullptr);
        p.calcolato->clear();
        p.archivio->clear();
        p.avviso->setVisible(false);
        p.ripristina->setVisible(false);
    }
    m_prezzi = {};
    m_for_ricordato = m_ric_ricordato = {};
    Aliquota = 0;
    // Zero means that the model has no deposit row. An old number left here would make the next
    // save or deletion act on another model's row.
    m_riga_deposito = 0;
    // The frames table has just been emptied. Without this, loading the same model again would
    // match the remembered code and Elenca_telai would show an empty list.
    m_telai_di.clear();
    for (QLineEdit *q : m_qta)
        q->clear();
    const bool depositi = Depositi_attivi();
    // Frames belong to a stored model, so their page is hidden until one is loaded. The deposits
    // page stays available for a new model, whose quantities are saved along with it.
    Pagine_widget()->setTabVisible(Pagine_widget()->indexOf(m_pagina_telai), false);
    Pagine_widget()->setTabVisible(Pagine_widget()->indexOf(m_pagina_depositi), depositi);
    const QStringList nomi = depositi ? Nomi_depositi() : QStringList();
    // QStringList::value gives an empty string past the end, so a list shorter than 32, or empty,
    // blanks the remaining names.
    for (int i = 0; i < 32; ++i)
        m_nomi_depositi[size_t(i)]->setText(nomi.value(i));
    Mostra_pulsante(TB_CONART, true);
    BTR_TELAIO->setVisible(true);
}

// After the list closes, the pair now on screen becomes the remembered one, so that leaving the
// field does not look up the same account a second time. Other pairs can pass through here without
// touching the revenue memory.
bool TFM_GESMEZ::Lista_conti(QLineEdit *mmcc, QLineEdit *ssss, ui::DescLabel *etichetta, bool, const QString &)
{
    const bool scelto = Lista_codici_piano(mmcc, ssss, etichetta);
    if (mmcc == m_mmcc_ric)
        m_ric_ricordato = Coppia_mostrata(mmcc, ssss);
    return scelto;
}

// Adds only the memory of the supplier pair to the base version, for the same reason as
// Lista_conti.
bool TFM_GESMEZ::Lista_fornitori(QLineEdit *mmcc, QLineEdit *ssss, ui::DescLabel *etichetta)
{
    const bool scelto = Anagrafica_mezzi::Lista_fornitori(mmcc, ssss, etichetta);
    if (mmcc == m_mmcc_for)
        m_for_ricordato = Coppia_mostrata(mmcc, ssss);
    return scelto;
}

// The pair is compared as numbers, so 0012 and 12 count as the same account.
TFM_GESMEZ::Coppia_ricordata TFM_GESMEZ::Coppia_mostrata(const QLineEdit *mmcc, const QLineEdit *ssss)
{
    return {Stringa_in_intero(mmcc->text()), Stringa_in_intero(ssss->text())};
}

// The supplier and revenue pairs against the pair the form remembers (as
// loaded, found or chosen): an unchanged pair is not sought again.
bool TFM_GESMEZ::Uscita_coppia(QWidget *w)
{
    // Returns false for widgets outside the two pairs, so that Uscita_campo goes on with its other
    // checks. For its own four fields it returns true, even when the lookup finds nothing.
    const bool fornitore = w == m_mmcc_for || w == m_ssss_for;
    if (!fornitore && w != m_mmcc_ric && w != m_ssss_ric)
        return false;
    QLineEdit *mmcc = fornitore ? m_mmcc_for : m_mmcc_ric;
    QLineEdit *ssss = fornitore ? m_ssss_for : m_ssss_ric;
    ui::DescLabel *nome = fornitore ? m_d_for : m_d_ric;
    Coppia_ricordata &ricordata = fornitore ? m_for_ricordato : m_ric_ricordato;
    const Coppia_ricordata c = Coppia_mostrata(mmcc, ssss);
    if (w == mmcc) {
        // Leaving the first half unchanged keeps the second. With 12 and 345 remembered, typing 13
        // stores 13 and 0 and clears both the second field and the name, since 345 belonged to
        // account 12.
        if (c.mastro == ricordata.mastro && c.mastro > 0)
            return true;
        ricordata = {c.mastro, 0};
        ssss->clear();
        nome->clear();
        return true;
    }
    // A pair with only one half filled is looked up even if it equals the remembered one. After
    // the change to 13 the memory holds 13 and 0; leaving the second field empty matches it, yet
    // the lookup must still run.
    const bool completa_o_vuota = (c.mastro > 0 && c.conto > 0) || (c.mastro <= 0 && c.conto <= 0);
    if (completa_o_vuota && c.mastro == ricordata.mastro && c.conto == ricordata.conto)
        return true;
    if (fornitore)
        Fornitore_laterale(mmcc, ssss, nome, true);
    else
        Conto_laterale(mmcc, ssss, nome, true, true);
    // Read again from the fields, because the lookup may have changed or emptied them.
    ricordata = Coppia_mostrata(mmcc, ssss);
    return true;
}

// A model loaded: the focus by the page in view, else the first page.
QWidget *TFM_GESMEZ::Fuoco_caricamento() const
{
    QWidget *p = Pagine_widget()->currentWidget();
    if (p == m_pagina_altri)
        return findChild<QWidget *>(QStringLiteral("ED_MODELLO"));
    if (p == m_pagina_depositi)
        return m_qta.front();
    if (p == m_pagina_telai)
        return DBG_TELAI;
    if (p == m_ordini[0].pagina || p == m_ordini[1].pagina)
        return p == m_ordini[0].pagina ? DBG_IMPCLI : DBG_ORDFOR;
    Pagine_widget()->setCurrentIndex(0);
    return ED_CODICE;
}

// The frames list: the chosen frame's model is shown.
void TFM_GESMEZ::BTR_TELAIOClick()
{
    Tabella *tel = Tabella_laterale(QStringLiteral("MEZZITEL"));
    if (!tel)
        return;
    QString modello, telaio;
    try {
        tel->Refresh();
        // Order 2 is also the number given for the TELAIO column below, so the list opens sorted
        // by frame. The numbers 3 and 1 link TARGA and CODICE to their own orders in the same way.
        tel->SetOrder(2);
        tel->GoTop();
        const QString digitato = QStringLiteral("UPPER(\"°\")");
        const bool scelto =
            Apri_lista(*tel, {.titolo = QStringLiteral("Telai"),
                              .colonne = {{QStringLiteral("TELAIO"), QStringLiteral("Telaio"), 180, 2, digitato},
                                          {QStringLiteral("DESC"), QStringLiteral("Descrizione"), 200},
                                          {QStringLiteral("TARGA"), QStringLiteral("Targa"), 80, 3, digitato},
                                          {QStringLiteral("CODICE"), QStringLiteral("Modello"), 130, 1, digitato},
                                          {QStringLiteral("GIACENZA"), QStringLiteral("Giacenza"), 90},
                                          {QStringLiteral("IMPEGNATO"), QStringLiteral("Imp.Ordine"), 90},
                                          {QStringLiteral("IMPECONTR"), QStringLiteral("Imp.Contratto"), 100}}});
        // The choice is read from the row on which the list left the table, and both values are
        // copied before anything else can move it.
        if (scelto && !tel->Eof() && !tel->IsDeleted()) {
            modello = tel->GetTrimString("CODICE");
            telaio = tel->GetTrimString("TELAIO");
        }
    } catch (const TableError &e) {
        Errore_tabella(*tel, e);
        return;
    }
    if (modello.isEmpty() || telaio.isEmpty()) {
        ED_CODICE->setFocus(Qt::OtherFocusReason);
        return;
    }
    Tabella &m = Archivio();
    bool trovato = false;
    try {
        m.Refresh();
        m.SetOrder(1);
        // The key is padded or cut to the full width of the field, so a model AB cannot match a
        // record ABC.
        trovato = m.Seek(modello.leftJustified(20, QLatin1Char(' '), true)) && !m.IsDeleted();
    } catch (const TableError &e) {
        Errore_tabella(m, e);
        return;
    }
    if (trovato) {
        // Loads from the archive's current record, which the Seek above has just set.
        Carica_variabili();
        return;
    }
    Mostra_messaggio(QStringLiteral("ATTENZIONE ! Il modello \"") + modello +
                     QStringLiteral("\" non esiste in archivio."));
    Azzera_variabili();
}

// Completes what the base has loaded: prices, deposit row, descriptions and the page in view. The
// deposit lock comes before the buttons, because a failed lock turns the whole form read-only.
void TFM_GESMEZ::Dopo_caricamento()
{
    Tabella &t = Archivio();
    // The paperwork kind by its letter: a blank or another letter, no item.
    {
        const QString l = t.GetTrimString("IMMLIB").toUpper();
        findChild<QComboBox *>(QStringLiteral("CB_IMMLIB"))->setCurrentIndex(l == u"I" ? 1 : l == u"L" ? 2 : -1);
    }
    // The current and the remembered prices start equal, so at saving time a difference shows that
    // the user has changed one of them.
    m_prezzi.netto = m_prezzi.netto_ricordato = t.GetDouble("PREZZO");
    m_prezzi.lordo = m_prezzi.lordo_ricordato = t.GetDouble("PREZZOLOR");
    const QString codice = t.GetTrimString("CODICE");
    // The deposit row, locked with the model; the one of the model shown
    // before (browsing) goes with it.
    m_riga_deposito = 0;
    if (Depositi_attivi()) {
        Tabella *dep = Tabella_laterale(QStringLiteral("DEPOSITI"));
        try {
            dep->Unlock(0);
            dep->Refresh();
            dep->SetOrder(1);
            // The key is the letter M followed by the code padded to 20, that is 21 characters.
            // The type and code of the row found are then checked again before its number is
            // trusted for saving and deleting.
            if (dep->Seek(QStringLiteral("M") + codice.toUpper().leftJustified(20, QLatin1Char(' '), true)) &&
                dep->GetTrimString("TIPO").toUpper() == u"M" &&
                dep->GetTrimString("CODICE").toUpper() == codice.toUpper()) {
                m_riga_deposito = dep->RecNo();
                for (int i = 0; i < 32; ++i)
                    m_qta[size_t(i)]->setText(Decimale_o_vuoto(dep->GetDouble("QTA" + std::to_string(i + 1))));
                // Saving writes this row as well as the model. If another user holds it, saving
                // and deleting are both switched off so that the two cannot get out of step. No
                // lock is tried when the model is already read-only.
                if (Abilita_salvataggio && !dep->Rlock(m_riga_deposito)) {
                    Abilita_salvataggio = Abilita_eliminazione = false;
                    Mostra_pulsante(TB_CONF, false);
                    Mostra_pulsante(TB_DEL, false);
                    Mostra_stato(Descrizione().bloccato);
                }
            }
        } catch (const TableError &e) {
            Errore_tabella(*dep, e);
        }
    }
    Pagine_widget()->setTabVisible(Pagine_widget()->indexOf(m_pagina_telai), true);
    BTR_CODICE->setVisible(false);
    BTR_TELAIO->setVisible(false);
    // Copies the state of the confirm button, so it has to follow the lock test above, which may
    // have hidden it.
    Mostra_pulsante(TB_CONART, Pulsante_visibile(TB_CONF));
    // The first false keeps lists from popping up during loading. The true accepts a stored status
    // of any kind, so its description still appears even if its kind does not fit the field.
    for (const char *n : {"CLASSE", "STATUS", "GRUPPO", "TIPO_PROD", "STATUSA", "STATUSB", "STATUSC", "STATUSD"})
        Codice_laterale(findChild<QLineEdit *>(QStringLiteral("ED_") + QLatin1String(n)), false, true);
    Fornitore_laterale(m_mmcc_for, m_ssss_for, m_d_for, false);
    Conto_laterale(m_mmcc_ric, m_ssss_ric, m_d_ric, false, true);
    // Remembered after the two lookups, so the pair kept is the one finally on screen.
    m_for_ricordato = Coppia_mostrata(m_mmcc_for, m_ssss_for);
    m_ric_ricordato = Coppia_mostrata(m_mmcc_ric, m_ssss_ric);
    Aliquota = Aliquota_codice();
    m_costo_ultimo->setText(m_campi_costi ? findChild<QLineEdit *>(QStringLiteral("AE_COSTO"))->text() : QString());
    // Browsing from one model to the next does not change the page, so currentChanged does not
    // fire and the visible page must be refreshed here.
    if (Pagine_widget()->currentWidget() == m_pagina_telai)
        Elenca_telai();
    else if (Pagine_widget()->currentWidget() == m_ordini[0].pagina)
        Pagina_ordini(true);
    else if (Pagine_widget()->currentWidget() == m_ordini[1].pagina)
        Pagina_ordini(false);
}

// Copies the frames of the loaded model into the work table, once per model: while m_telai_di
// equals the code, a return to the page only shows the list again.
void TFM_GESMEZ::Elenca_telai()
{
    if (!Record_caricato)
        return;
    const QString codice = ED_CODICE->text().trimmed().toUpper();
    if (codice == m_telai_di) {
        Mostra_telai();
        return;
    }
    m_telai_di = codice;
    Tabella *tel = Tabella_laterale(QStringLiteral("MEZZITEL"));
    Tabella *dep = Tabella_laterale(QStringLiteral("TAB_DEP"));
    // Saved so that the status bar can be given its own texts back at the end.
    const QString stato[2] = {SB_INFO->panelText(0), SB_INFO->panelText(1)};
    SB_INFO->setPanelText(0, QStringLiteral(" Selezione Telai in corso"));
    SB_INFO->setPanelText(1, QStringLiteral(" Attendere ..."));
    // Painted at once, because the loop below does not return to the event loop and the notice
    // would otherwise not appear.
    SB_INFO->repaintNow();
    try {
        m_telai->Zap();
        dep->Refresh();
        // The deposit names are read from the first record of TAB_DEP, in columns DESC1, DESC2 and
        // so on, so one positioning serves all the frames.
        dep->GoTop();
        tel->Refresh();
        tel->SetOrder(1);
        // A soft seek stops at the next higher key when the code has no frames, and the loop
        // condition then ends the loop at once. It is switched off straight away because the table
        // is shared with other searches that expect an exact match.
        tel->SetSoftSeek(true);
        tel->Seek(codice.leftJustified(20, QLatin1Char(' '), true));
        tel->SetSoftSeek(false);
        for (; !tel->Eof() && tel->GetTrimString("CODICE").toUpper() == codice; tel->Skip(1)) {
            m_telai->AppendBlank();
            Copia_record(*m_telai, *tel);
            const int n = tel->GetInteger("DEPOSITO");
            // Deposit 3 takes its name from DESC3. A number outside 1 to 32, an empty TAB_DEP or a
            // missing column leaves the deposit name blank.
            if (n >= 1 && n <= 32 && !dep->Eof() && dep->FieldNum("DESC" + std::to_string(n)) > 0)
                m_telai->ReplaceString("DESCDEP", dep->GetTrimString("DESC" + std::to_string(n)));
            m_telai->Commit();
        }
    } catch (const TableError &e) {
        Errore_tabella(*tel, e);
    }
    Mostra_telai();
    SB_INFO->setPanelText(0, stato[0]);
    SB_INFO->setPanelText(1, stato[1]);
}

// The frames listed, from the top.
void TFM_GESMEZ::Mostra_telai()
{
    // Attaches the table again even if it is already set, so the grid takes up its present rows.
    // The move to the first row is skipped when there are none.
    DBG_TELAI->attachTable(m_telai->IsOpen() ? m_telai.get() : nullptr);
    if (DBG_TELAI->rowCount() > 0)
        DBG_TELAI->goToRow(0, 0);
}

// Class, group, product type and the statuses through their lookups (a
// status of the field's kind or of none; tipo_libero: of any kind). Without
// the list an empty code clears the description; with it, no choice clears
// the code. Result: found or chosen.
bool TFM_GESMEZ::Codice_laterale(QLineEdit *e, bool lista, bool tipo_libero)
{
    // Drops the ED_ prefix: ED_STATUSA gives STATUSA, which selects the lookup and leads to the
    // label LB_D_STATUSA.
    const QString n = e->objectName().mid(3);
    ui::DescLabel *etichetta = findChild<ui::DescLabel *>(QStringLiteral("LB_D_") + n);
    if (!lista && e->text().trimmed().isEmpty()) {
        etichetta->clear();
        return true;
    }
    QString descrizione, trovato;
    int r = 0;
    if (n == u"CLASSE") {
        r = Cerca_classe(e->text(), descrizione, trovato, lista, Tabella_laterale(QStringLiteral("CLASSI")));
    } else if (n == u"GRUPPO") {
        r = Cerca_gruppo(e->text(), descrizione, trovato, lista, Tabella_laterale(QStringLiteral("GRUPPI")), 1);
    } else if (n == u"TIPO_PROD") {
        r = Cerca_tipo_prodotto(e->text(), descrizione, trovato, lista, Tabella_laterale(QStringLiteral("TIPOPROD")),
                                false);
    } else {
        // The kind comes from the field name: STATUS asks for S, and STATUSA to STATUSD for their
        // last letter. An empty kind puts no limit on the search.
        Codice_cercato c{.codice = e->text(),
                         .lista = lista,
                         .tabella = Tabella_laterale(QStringLiteral("TIPOSTMA")),
                         .tipo = tipo_libero ? QString() : (n == u"STATUS" ? QStringLiteral("S") : n.right(1))};
        r = Cerca_status_articolo(c);
        descrizione = c.descrizione;
        trovato = c.codice_trovato;
    }
    etichetta->setText(r > 0 ? descrizione : QString());
    if (lista) {
        e->setText(r > 0 ? trovato : QString());
        // The code was set by the program, so its changed mark is removed and it does not count as
        // typed by the user.
        keys().clearChanged(e);
        e->setFocus(Qt::OtherFocusReason);
    }
    return r > 0;
}

// --- prices and VAT --------------------------------------------------------

void TFM_GESMEZ::Uscita_campo(QWidget *w)
{
    // The pairs and the prices have their own rules. Whichever recognises the widget ends the
    // handling here.
    if (Uscita_coppia(w) || Uscita_prezzi(w))
        return;
    if (auto *e = qobject_cast<QLineEdit *>(w)) {
        const QString n = e->objectName().mid(3);
        // The typed code is first sought without a list. If it is unknown the list opens, and
        // closing that without a choice empties the field, so an unknown code does not stay in it.
        if ((n == u"CLASSE" || n == u"GRUPPO" || n == u"TIPO_PROD" || n.startsWith(QLatin1String("STATUS"))) &&
            !Codice_laterale(e, false, false))
            Codice_laterale(e, true, false);
    }
}

bool TFM_GESMEZ::Tasto(QWidget *w, QKeyEvent *e)
{
    // The keypad flag is ignored so that Enter on the numeric pad works like Return. With Shift,
    // Ctrl or Alt the key is not treated here.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !(e->modifiers() & ~Qt::KeypadModifier)) {
        // Where Enter goes other than on to the next control.
        const QString n = w->objectName();
        // Stays null for fields with no special target, and the key then goes on to the F9
        // handler. When m_pannelli_costi is false, CB_IMMLIB and AE_SCONTO_2 also become points
        // from which Enter jumps back.
        QWidget *dopo = nullptr;
        if (n == u"AE_QTA32")
            dopo = m_qta.front();
        else if (n == u"ED_NOTE_D")
            dopo = findChild<QWidget *>(QStringLiteral("ED_MODELLO"));
        else if (n == u"CB_IMMLIB" && !m_pannelli_costi)
            dopo = findChild<QWidget *>(QStringLiteral("ED_NOTE_A"));
        else if (n == u"ME_DATA_U_SCA" || (n == u"AE_SCONTO_2" && !m_pannelli_costi))
            dopo = ED_CODICE;
        if (dopo) {
            dopo->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return Tasto_salva_e_lascia(e);
}

// --- saving ----------------------------------------------------------------

bool TFM_GESMEZ::Controlli_salvataggio(bool nuovo)
{
    // A failed check brings the first page forward, as do the checks below that point to a field,
    // so the user can see what has to be corrected.
    if (!TFM_ANAGRAFICA::Controlli_salvataggio(nuovo)) {
        Pagine_widget()->setCurrentIndex(0);
        return false;
    }
    // A stored code before the prices and the VAT code.
    bool doppio = false;
    try {
        doppio = nuovo && Cerca_codice_digitato(ED_CODICE->text());
    } catch (const TableError &e) {
        Errore_tabella(Archivio(), e);
        return false;
    }
    if (doppio) {
        Pagine_widget()->setCurrentIndex(0);
        Mostra_messaggio(Descrizione().duplicato);
        ED_CODICE->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // The rate is read again before the prices, so that calcoloprezzo works with the VAT code now
    // on the form. Which price to recalculate depends on how the two fields differ from their
    // remembered values.
    Aliquota = Aliquota_codice();
    calcoloprezzo(Tipo_ricalcolo_prezzi({Stringa_in_numero(AE_PREZZO->text()), Stringa_in_numero(AE_PREZZOLOR->text()),
                                         m_prezzi.netto_ricordato, m_prezzi.lordo_ricordato}));
    if (Iva_obbligatoria() && ED_ALIQUOTA->text().trimmed().isEmpty()) {
        Pagine_widget()->setCurrentIndex(0);
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Inserire il Codice Iva"));
        ED_ALIQUOTA->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

// Saves the 32 quantities. A model that already has a deposit row gets it rewritten even when
// every box is now zero, which clears the old amounts. A model without one gets a new row only if
// some quantity is not zero. With deposits switched off nothing is written and the result is still
// true.
bool TFM_GESMEZ::Dopo_la_scrittura(bool nuovo)
{
    if (!Depositi_attivi())
        return true;
    bool qualcuna = false;
    for (QLineEdit *q : m_qta)
        qualcuna = qualcuna || Stringa_in_numero(q->text()) != 0;
    const bool esistente = !nuovo && m_riga_deposito > 0;
    if (!esistente && !qualcuna)
        return true;
    Tabella *dep = Tabella_laterale(QStringLiteral("DEPOSITI"));
    try {
        dep->Refresh();
        // May be null, in which case the row is changed or appended directly. When present, it has
        // to be told about an existing row before the first Replace, and it appends a new row
        // itself.
        Registrazione *reg = Registrazione_scheda();
        if (esistente) {
            dep->Go(m_riga_deposito);
            if (reg)
                reg->Prima_di_modificare(*dep);
        } else {
            if (reg)
                reg->Accoda(*dep);
            else
                dep->AppendBlank();
            // Type and upper-case code are what Dopo_caricamento uses to find the row again. They
            // are written only on a new row, since an existing one was found through them.
            dep->ReplaceString("TIPO", QStringLiteral("M"));
            dep->ReplaceString("CODICE", ED_CODICE->text().trimmed().toUpper());
        }
        for (int i = 0; i < 32; ++i)
            dep->Replace("QTA" + std::to_string(i + 1), R_DOUBLE, Stringa_in_numero(m_qta[size_t(i)]->text()));
        dep->Commit();
    } catch (const TableError &e) {
        Errore_tabella(*dep, e);
        return false;
    }
    return true;
}

// The lock is released only when no model remains loaded. If the form still shows one, the row
// stays locked for further changes.
void TFM_GESMEZ::Fine_scrittura()
{
    if (Tabella *dep = Tabella_laterale(QStringLiteral("DEPOSITI")); dep && !Record_caricato)
        dep->Unlock(0);
}

bool TFM_GESMEZ::TB_CONARTClick()
{
    // A hidden button means that saving is not allowed now, and this test also stops calls that do
    // not come from a mouse click.
    if (!Pulsante_visibile(TB_CONART))
        return false;
    return Salva_e_mantieni(kMantenuti);
}

// --- deleting ----------------------------------------------------------------

bool TFM_GESMEZ::Eliminazione_ammessa()
{
    // Refuses the deletion as soon as one of the figures below is not zero. A model with 5 loaded
    // and 5 unloaded has no stock left, yet its totals are not zero, so it is still kept.
    Tabella &t = Archivio();
    for (const char *f : {"GIACENZA", "GIACENZA_I", "VALORE_I", "ORDINATO", "IMPEGNATO", "PRO_CAR_QU", "PRO_CAR_VA",
                          "PRO_SCA_QU", "PRO_SCA_VA"})
        if (t.GetDouble(f) != 0) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Modello movimentato. Impossibile eliminarlo"));
            return false;
        }
    const QString codice = t.GetTrimString("CODICE").toUpper();
    Tabella *tel = Tabella_laterale(QStringLiteral("MEZZITEL"));
    try {
        tel->Refresh();
        tel->SetOrder(1);
        tel->SetSoftSeek(true);
        // As in Elenca_telai, the soft seek lands on the first frame at or after the code. One
        // frame with this code is enough to refuse, so no loop is needed.
        tel->Seek(codice.leftJustified(20, QLatin1Char(' '), true));
        tel->SetSoftSeek(false);
        if (!tel->Eof() && tel->GetTrimString("CODICE").toUpper() == codice) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Modello con Telai esistenti. Impossibile eliminarlo"));
            return false;
        }
    } catch (const TableError &e) {
        Errore_tabella(*tel, e);
        return false;
    }
    return true;
}

// Removes the deposit row found when the model was loaded, so that it does not outlive its model.
// A zero row number means there was none, which counts as success.
bool TFM_GESMEZ::Dopo_eliminazione()
{
    if (m_riga_deposito == 0)
        return true;
    Tabella *dep = Tabella_laterale(QStringLiteral("DEPOSITI"));
    try {
        dep->Go(m_riga_deposito);
        dep->Delete();
        dep->Commit();
    } catch (const TableError &e) {
        Errore_tabella(*dep, e);
        return false;
    }
    return true;
}

} // namespace vorn
