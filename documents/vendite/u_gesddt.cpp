/*
 * Runs the entry form of transport documents: it builds the pages, the header fields and the line
 * grid, and moves values between those controls and m_doc, which holds the header, the line
 * buffer, the save and the deletion. The order of work is fixed: the causal comes first and
 * decides customer or supplier, the fields enabled and the kinds of line, then the party, then the
 * lines page. Leaving a field runs Uscita_campo, a cell edit runs the grid's callbacks, and
 * Leggi_testata copies the controls into the header before a save or a total. Carica_dati goes the
 * other way, from a stored record to the controls, and Caricato tells the two cases apart.
 */
#include "documents/vendite/u_gesddt.h"

#include "documents/comune/colonne_valori.h"
#include "documents/comune/dati_cliente_documento.h"
#include "documents/comune/pannello_riga.h"
#include "documents/comune/strumenti_righe.h"

#include "documents/comune/griglia_righe.h"
#include "documents/ordini/pagina_ordini.h"
#include "documents/ordini/righe_ordine.h"
#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/anagrafiche/scheda_anagrafica.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/documenti/base/email_documento.h"
#include "lib/documenti/base/fido.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/base/scadenze.h"
#include "lib/documenti/carte_fedelta.h"
#include "lib/documenti/cartelle_documenti.h"
#include "lib/documenti/riepilogo_righe.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/abilita_modifiche.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/avanzamento_barra.h"
#include "lib/interfaccia/controlli_input.h"
#include "lib/interfaccia/controlli_personalizzati.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/password_amministratore.h"
#include "lib/interfaccia/riepilogo_totali.h"
#include "lib/liste/liste.h"
#include "lib/liste/liste_documenti.h"
#include "lib/liste/ricerche_documenti.h"
#include "lib/registrazioni/base/movimenti_imballi.h"
#include "lib/vendite/ddt_documento.h"
#include "platform/ini/ini_file.h"
#include "platform/table/table_files.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid_model.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/long_operation.h"
#include "platform/ui/page_control.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <tuple>

#include <QCheckBox>
#include <QDir>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <utility>

namespace vorn {

// Null at start; the destructor passes it to Chiudi_istanza when the form goes away.
TFM_GESDDT *FM_GESDDT = nullptr;

namespace {

// The text is returned as the picture lays it out. Callers that fill a label or a tree cell trim
// it, while the "Merce : " and "Netto : " captions in Aggiorna_totali use it untrimmed.
QString importoDdt(double v)
{
    return Formatta_picture(v, {.picture = QStringLiteral("@ZE 999.999.999.999,99"), .decimali = 2});
}

// Where Enter goes from column c of the buffer's current line (the grid's
// columns in their order; -1 the next one, 0 the end of the line).
int Colonna_successiva_ddt(Tabella &b, int c, bool imballi)
{
    // The values are positions in the column list built by the constructor, so the two must change
    // together. The gaps are columns Enter has no rule for: 17 and 18 are COLORE and TAGLIA, 20
    // and 23 the read-only packaging descriptions.
    enum {
        TIPO,
        ARTICOLO,
        DESC,
        TELAIO,
        UM,
        IVA,
        QTA,
        PREZZO,
        IMPORTO,
        COLLI,
        SCONTO1,
        SCONTO2,
        SCONTOLIST,
        MMCC_MERCI,
        SSSS_MERCI,
        PROVV,
        PESO,
        IMBVUO_1 = 19,
        QTAIMBVUO1 = 21,
        IMBVUO_2 = 22,
        QTAIMBVUO2 = 24
    };
    constexpr int Prossima = -1, Fine = TIPO;
    // Without a current line there is nothing to read the rules from, and the cursor simply moves
    // to the next column.
    if (b.Eof() || b.RecCount() == 0)
        return Prossima;
    if (c == ARTICOLO && b.GetTrimString("ARTICOLO").isEmpty())
        return ARTICOLO; // nothing to go on with
    const QString speciale = Codice_riga_speciale(b.GetTrimString("ARTICOLO"));
    const QString tipo = b.GetTrimString("TIPO").toUpper();
    const bool iva = !b.GetTrimString("IVA").isEmpty();
    const auto tra = [c](int da, int a) { return c >= da && c <= a; };
    // Code to unit lead to an empty VAT code, or on past it.
    const auto testa = [&](int fino, int dopo) {
        // Prossima here means that the rule does not apply, which is why callers test for it and
        // go on. With testa(IVA, QTA) and a VAT code present, Enter on any column from 1 to 5 goes
        // to 6. Without the code, columns 1 to 4 go to 5, and column 5 itself falls through to the
        // next rule.
        return tra(ARTICOLO, UM) && !iva ? IVA : tra(ARTICOLO, fino) && iva ? dopo : Prossima;
    };
    // These lines carry an amount without a quantity or a price. From the description (2) Enter
    // goes to IVA (5), from there to IMPORTO (8), then to MMCC_MERCI (13), to SSSS_MERCI (14) and
    // to the end. PREZZO (7) needs no case, since the column after it is already IMPORTO.
    if (speciale == u".1" || speciale == u".5")
        return tra(DESC, UM)              ? IVA
               : tra(IVA, QTA)            ? IMPORTO
               : tra(IMPORTO, SCONTOLIST) ? MMCC_MERCI
               : c >= SSSS_MERCI          ? Fine
                                          : Prossima;
    if (speciale == u".2")
        return c == DESC ? UM : c == PREZZO ? COLLI : c == PESO ? Fine : Prossima;
    // A ".3" line ends at its description, so Enter from there or from a later column closes the
    // line.
    if (speciale == u".3")
        return c >= DESC ? Fine : Prossima;
    // A special code not handled above gets no jump, whatever the kind of the line says. The rules
    // by kind below are therefore for ordinary codes only.
    if (!speciale.isEmpty())
        return Prossima;
    if (tipo == u"A") {
        if (const int t = testa(IVA, QTA); t != Prossima)
            return t;
        // An article line is complete at its price. The packaging rules below serve a cursor
        // already beyond it: PESO leads to the first packaging code, and each code skips its
        // read-only description, 19 to 21 and 22 to 24.
        if (c == PREZZO)
            return Fine;
        if (c == PESO && imballi)
            return IMBVUO_1;
        return c == IMBVUO_1 ? QTAIMBVUO1 : c == IMBVUO_2 ? QTAIMBVUO2 : Prossima;
    }
    if (tipo == u"M") {
        // The frame number comes before the VAT and quantity rules: as long as TELAIO is empty,
        // Enter on the code or the description stops there. Once it is filled, the line continues
        // as an article does, up to the price.
        if (tra(ARTICOLO, DESC) && b.GetTrimString("TELAIO").isEmpty())
            return TELAIO;
        if (const int t = testa(IVA, QTA); t != Prossima)
            return t;
        return c == PREZZO ? COLLI : c == SSSS_MERCI ? PESO : c >= PESO ? Fine : Prossima;
    }
    if (tipo == u"V") {
        const int codice = b.GetInteger("TIPOCODICE"), inp = b.GetInteger("TIPOINP");
        // TIPOCODICE and TIPOINP are read from the line itself. With both at 1 the line takes an
        // amount instead of a price, so Enter from the code through QTA goes straight to IMPORTO
        // when a VAT code is present, and then to the revenue account.
        if (codice == 1 && inp == 1) {
            if (const int t = testa(QTA, IMPORTO); t != Prossima)
                return t;
            return tra(IMPORTO, SCONTOLIST) ? MMCC_MERCI : c >= SSSS_MERCI ? Fine : Prossima;
        }
        if (codice == 1 || codice == 0) {
            if (const int t = testa(IVA, QTA); t != Prossima)
                return t;
            // With TIPOCODICE 1 the discounts are passed over and PREZZO leads to MMCC_MERCI. With
            // 0 they are wanted, and PREZZO, IMPORTO or COLLI lead to SCONTO1.
            if (codice == 1 && tra(PREZZO, SCONTOLIST))
                return MMCC_MERCI;
            if (codice == 0 && tra(PREZZO, COLLI))
                return SCONTO1;
            return c >= SSSS_MERCI ? Fine : Prossima;
        }
        // Another TIPOCODICE has no path: returning the same column keeps the cursor where it is.
        return c;
    }
    return c == PREZZO ? COLLI : Prossima;
}

const QStringList Stati{QStringLiteral("Inserito"), QStringLiteral("Emesso"), QStringLiteral("Fatturato"),
                        QStringLiteral("Da non fatturare")};

} // namespace

TFM_GESDDT::TFM_GESDDT(QWidget *owner)
    : SalesDocumentForm(owner, QStringLiteral("FM_GESDDT"), QStringLiteral(" Gestione Documenti di Trasporto"),
                        QStringLiteral("DDT"))
{
    Righe_senza_barra = true; // the lines page hides " F10 - Salva" (Pulsanti_pagina)
    Uscita_semplice = true;
    resize(920, 698);
    setStayOnTop(true);
    PC_DOCUMENTO->setTabText(PC_DOCUMENTO->indexOf(TS_DATI), QStringLiteral("Dati documento"));
    PC_DOCUMENTO->setTabText(PC_DOCUMENTO->indexOf(TS_CORPO), QStringLiteral("Dettaglio documento"));
    Ordina_pulsanti({QStringLiteral("TB_EXIT"), QStringLiteral("TB_PULIZIA"), QStringLiteral("TB_CONF"),
                     QStringLiteral("TB_EMAIL"), QStringLiteral("TB_TOTALE"), QStringLiteral("TB_ELIMINA"),
                     QStringLiteral("TB_PRELIEVO"), QStringLiteral("TB_ABILITA"), QStringLiteral("TB_RISTAMPA")});
    TB_EXIT->setToolTip(QStringLiteral("Uscita"));
    Pulsante_email([this] { TB_CONFClick(true); });
    TB_EMAIL->setToolTip(QStringLiteral("F11 - Conferma il DDT e attiva l'invio della Email"));
    TB_RISTAMPA = Aggiungi_pulsante(QStringLiteral(" Ristampa documento"), QStringLiteral("TB_RISTAMPA"));
    TB_RISTAMPA->setToolTip(QStringLiteral(
        "Esegue la ristampa del documento senza tenere conto \r\ndelle eventuali variazioni effettuate"));
    TB_COSTI = Aggiungi_pulsante(QStringLiteral(" F8 - Calcolo costi"), QStringLiteral("TB_COSTI"));
    TB_COSTI->setToolTip(
        QStringLiteral("F8 - Calcola i costi di Trasporto Forfettario, Tassa Cobat e Addizionale Piombo"));
    TB_COSTI->setVisible(false);
    QObject::connect(TB_COSTI, &QAbstractButton::clicked, this, [this] { TB_COSTIClick(); });
    TB_ABILITA = Aggiungi_pulsante(QStringLiteral(" Abilita"), QStringLiteral("TB_ABILITA"));
    TB_ABILITA->setToolTip(QStringLiteral("Abilita modifica dati"));
    TB_ABILITA->setVisible(false);
    QObject::connect(TB_ABILITA, &QAbstractButton::clicked, this, [this] { TB_ABILITAClick(); });
    QObject::connect(TB_EMAIL, &QAbstractButton::clicked, this, [this] {
        if (TB_CONF->isEnabled())
            TB_CONFClick(true);
    });
    QObject::connect(TB_RISTAMPA, &QAbstractButton::clicked, this, [this] {
        if (!m_doc->Caricato())
            return;
        if (!Ristampa) {
            m_doc->Stampa_documento(false);
            return;
        }
        // The reprint reads the stored document (its number and causal, not
        // the fields, which may have been typed over): the form starts a new one.
        const int numero = m_doc->testata.numero, causale = m_doc->testata.causale;
        // The number and the causal are copied before the reset, which replaces the document in
        // m_doc. The exit question is off for the length of the reset and on again after it, so
        // that dropping the document on screen does not ask.
        Domanda_uscita_attiva = false;
        Azzera_variabili(true);
        Domanda_uscita_attiva = true;
        Ristampa(numero, causale);
        AE_CODCAUSA->setFocus();
    });

    // Document panel.
    auto *modulo = new QFormLayout;
    Pagina_dati()->addLayout(modulo);
    // The names passed to these helpers are the ones Focus is called with, for example "ED_SIGLA"
    // after a refused deletion or "AE_MMCC" before the lines page. Renaming a control here means
    // renaming it there as well.
    AE_NUMERO = Riga_numero(modulo, TS_DATI, "AE_NUMERO", "N° Documento");
    ME_DATA = Riga_data(modulo, TS_DATI, "ME_DATA", "Data");
    ED_SIGLA = Riga_testo(modulo, TS_DATI, "ED_SIGLA", "Sigla", 3);
    ED_SIGLA->setToolTip(
        QStringLiteral("Codici particolari :\r\nIND - La % provvigione agente, nell'articolo selezionato, sarà "
                       "calcolata a metà\r\nANN - La % provvigione agente, nell'articolo selezionato, non verrà "
                       "calcolata"));
    AE_COMMESSA = Riga_numero(modulo, TS_DATI, "AE_COMMESSA", "Commessa");
    AE_CODCAUSA = Riga_numero(modulo, TS_DATI, "AE_CODCAUSA", "Causale");
    PN_D_CAUSALE = Riga_etichetta(modulo, TS_DATI, "PN_D_CAUSALE");
    PN_D_STATO = Riga_etichetta(modulo, TS_DATI, "PN_D_STATO");
    CB_DEPUSCITA = Riga_scelta(modulo, TS_DATI, "CB_DEPUSCITA", "Deposito uscita", {});
    CB_DEPENTRATA = Riga_scelta(modulo, TS_DATI, "CB_DEPENTRATA", "Deposito entrata", {});

    // The party's fields sit in a widget of their own so that they can be locked together:
    // Carica_dati enables or disables this panel in one call, and other methods ask
    // PN_CLIENTE->isEnabled() before giving focus to a field inside it.
    PN_CLIENTE = new QWidget(TS_DATI);
    PN_CLIENTE->setObjectName(QStringLiteral("PN_CLIENTE"));
    auto *cliente = new QFormLayout(PN_CLIENTE);
    PN_SECLIFOR = new QLabel(QStringLiteral("Cliente"), PN_CLIENTE);
    PN_SECLIFOR->setObjectName(QStringLiteral("PN_SECLIFOR"));
    cliente->addRow(PN_SECLIFOR);
    AE_MMCC = Riga_numero(cliente, PN_CLIENTE, "AE_MMCC", "Mastro");
    AE_SSSS = Riga_numero(cliente, PN_CLIENTE, "AE_SSSS", "Conto");
    ED_CLIFOR = Riga_testo(cliente, PN_CLIENTE, "ED_CLIFOR", "Ragione sociale", 30);
    ED_CFIDELITY = Riga_testo(cliente, PN_CLIENTE, "ED_CFIDELITY", "Card Fidelity", 15);
    // Tab does not stop on the card field; it takes the focus from a click.
    ED_CFIDELITY->setFocusPolicy(Qt::ClickFocus);
    LB_D_RAGIONE = Riga_etichetta(cliente, PN_CLIENTE, "LB_D_RAGIONE");
    // The address spans the panel: beside a column it is cut by the next
    // column's caption.
    LB_D_INDIRIZZO = new QLabel(PN_CLIENTE);
    LB_D_INDIRIZZO->setObjectName(QStringLiteral("LB_D_INDIRIZZO"));
    cliente->addRow(LB_D_INDIRIZZO);
    LB_D_TELEFONI = Riga_etichetta(cliente, PN_CLIENTE, "LB_D_TELEFONI");
    PN_D_INDICEPA = Riga_etichetta(cliente, PN_CLIENTE, "PN_D_INDICEPA");
    LB_D_SCADUTO = Riga_etichetta(cliente, PN_CLIENTE, "LB_D_SCADUTO");
    LB_D_OLDFATDAINC = Riga_etichetta(cliente, PN_CLIENTE, "LB_D_OLDFATDAINC");
    Pagina_dati()->addWidget(PN_CLIENTE);

    auto [dati, fd] = Pagina_interna("dxTE_DATI", " dati documento ");
    ED_RIFEORD = Riga_testo(fd, dati, "ED_RIFEORD", "Vs. Ordine", 20);
    AE_PAGAMENTO = Riga_numero(fd, dati, "AE_PAGAMENTO", "Pagamento");
    LB_D_PAGAMENTO = Riga_etichetta(fd, dati, "LB_D_PAGAMENTO");
    BTR_PAGAMENTO = new QPushButton(QStringLiteral("..."), dati);
    BTR_PAGAMENTO->setObjectName(QStringLiteral("BTR_PAGAMENTO"));
    BTR_PAGAMENTO->setToolTip(QStringLiteral("Ricerca il Tipo di pagamento"));
    // The button never takes the focus, so pressing it does not count as leaving the payment
    // field. The handler below runs the leaving rules itself, after the choice.
    BTR_PAGAMENTO->setFocusPolicy(Qt::NoFocus);
    fd->addRow(QString(), BTR_PAGAMENTO);
    QObject::connect(BTR_PAGAMENTO, &QPushButton::clicked, this, [this] {
        if (!AE_PAGAMENTO->isEnabled())
            return;
        Numero_cercato pagamento{.numero = int(AE_PAGAMENTO->value()),
                                 .lista = true,
                                 .tabella = &m_doc->Tabella_di(QStringLiteral("CONDPAG"))};
        const int r = Cerca_pagamento(pagamento);
        if (r > 0) {
            AE_PAGAMENTO->setValue(r);
            LB_D_PAGAMENTO->setText(pagamento.descrizione);
        } else {
            AE_PAGAMENTO->clear();
        }
        AE_ACCONTO->clear(); // other terms: the down payment is typed again
        // Uscita_campo returns early when the code equals m_codice_pagamento. A code is never
        // negative there, so -1 forces the rules to run even if the same terms are chosen again:
        // with 5 chosen over 5, the description and the discount are still read from the table.
        m_codice_pagamento = -1;
        Uscita_campo(AE_PAGAMENTO);
        AE_PAGAMENTO->setFocus();
    });
    Riga_listino(fd, dati);
    // A programmatic change of the index fires this handler too. Code that sets the list without
    // wanting the lines priced again blocks the signal first, as Azzera_variabili and
    // Condizioni_cliente do.
    QObject::connect(CB_LISTINO, &QComboBox::currentIndexChanged, this, [this](int) { CB_LISTINOChange(); });
    Righe_sconti(fd, dati);
    AE_CODAGE = Riga_numero(fd, dati, "AE_CODAGE", "Agente");
    LB_D_AGENTE = Riga_etichetta(fd, dati, "LB_D_AGENTE");
    BTR_AGENTE = new QPushButton(QStringLiteral("..."), dati);
    BTR_AGENTE->setObjectName(QStringLiteral("BTR_AGENTE"));
    BTR_AGENTE->setToolTip(QStringLiteral("Ricerca l'Agente"));
    BTR_AGENTE->setFocusPolicy(Qt::NoFocus);
    fd->addRow(QString(), BTR_AGENTE);
    QObject::connect(BTR_AGENTE, &QPushButton::clicked, this, [this] {
        if (!AE_CODAGE->isEnabled())
            return;
        QString nome;
        if (const int r = Lista_agenti(nome, true); r > 0)
            AE_CODAGE->setValue(r);
        else
            AE_CODAGE->clear();
        Uscita_campo(AE_CODAGE);
        AE_CODAGE->setFocus();
    });
    AE_PROVAGE = Riga_numero(fd, dati, "AE_PROVAGE", "% Provvigione", 2);
    Righe_esenzione(fd, dati);
    {
        // Righe_esenzione has already added the exemption's row, so its position is looked up and
        // the description goes on the row below: with ED_ESEIVA on row 9, the label becomes row
        // 10.
        int riga = -1;
        QFormLayout::ItemRole ruolo;
        fd->getWidgetPosition(ED_ESEIVA, &riga, &ruolo);
        LB_D_ESEIVA = new QLabel(dati);
        LB_D_ESEIVA->setObjectName(QStringLiteral("LB_D_ESEIVA"));
        fd->insertRow(riga + 1, QString(), LB_D_ESEIVA);
    }
    AE_NCARD = Riga_numero(fd, dati, "AE_NCARD", "N° Card");
    ED_NOTE = Riga_testo(fd, dati, "ED_NOTE", "Note", 35);
    ED_REFERENTE = Riga_testo(fd, dati, "ED_REFERENTE", "Referente", 80);

    auto [dest, fdest] = Pagina_interna("dxTE_DEST", " destinatario ");
    Righe_destinatario(fdest, dest);
    CB_CONSEGNA = Riga_scelta(fdest, dest, "CB_CONSEGNA", "Consegna a mezzo",
                              {QString(), QStringLiteral("Cedente"), QStringLiteral("Cessionario"),
                               QStringLiteral("Destinatario"), QStringLiteral("Mittente"), QStringLiteral("Promiscuo"),
                               QStringLiteral("Vettore")});

    auto [vett, fv] = Pagina_interna("dxTE_VETT", " dati trasporto - vettore - ritiro merce ");
    Righe_inizio_trasporto(fv, vett);
    // The captions of the shared rows as this form gives them.
    for (auto [f, campo, testo] : {std::tuple{fd, static_cast<QWidget *>(AE_SCONTOPAG), "Sconto p.nto"},
                                   std::tuple{fv, static_cast<QWidget *>(ED_CAUSALE), "Trasporto"}})
        if (auto *l = qobject_cast<QLabel *>(f->labelForField(campo)))
            l->setText(QString::fromUtf8(testo));
    CB_ASPETTO = Riga_scelta(fv, vett, "CB_ASPETTO", "Aspetto esteriore", {}); // filled by the options
    CB_ASPETTO->setEditable(true);
    AE_COLLI = Riga_numero(fv, vett, "AE_COLLI", "Colli");
    CB_PORTO =
        Riga_scelta(fv, vett, "CB_PORTO", "Porto", {QString(), QStringLiteral("Franco"), QStringLiteral("Assegnato")});
    AE_PESO = Riga_numero(fv, vett, "AE_PESO", "Peso", 3);
    AE_CODVET = Riga_numero(fv, vett, "AE_CODVET", "Vettore");
    ED_VETTORE = Riga_testo(fv, vett, "ED_VETTORE", "Nome vettore", 30);
    ED_VET_INDIR = Riga_testo(fv, vett, "ED_VET_INDIR", "Indirizzo", 30);
    ED_VET_LOCAL = Riga_testo(fv, vett, "ED_VET_LOCAL", "Località", 30);
    ED_VET_PROVI = Riga_testo(fv, vett, "ED_VET_PROVI", "Provincia", 2);
    ED_VET_CAP = Riga_testo(fv, vett, "ED_VET_CAP", "CAP", 5);
    ME_DATARITIRO = Riga_data(fv, vett, "ME_DATARITIRO", "Data ritiro");
    ED_ORARITIRO = Riga_testo(fv, vett, "ED_ORARITIRO", "Ora ritiro", 5);

    Pagina_altri_dati();
    Pagina_dati()->addWidget(dxTE_DOCUMENTO, 1);

    // Lookup buttons beside their fields.
    auto ricerca = [this](QWidget *campo, QWidget *pagina, const char *nome, const char *suggerimento,
                          std::function<void()> azione) {
        auto *b = new QPushButton(QStringLiteral("..."), pagina);
        b->setObjectName(QString::fromLatin1(nome));
        b->setToolTip(QString::fromUtf8(suggerimento));
        b->setFocusPolicy(Qt::NoFocus);
        ui::placeBeside(campo, b);
        // TB_TASTI is disabled while a document is loaded, saved, deleted or totalled, and in that
        // time the buttons made here do nothing.
        QObject::connect(b, &QPushButton::clicked, this, [this, azione] {
            if (TB_TASTI->isEnabled())
                azione();
        });
        return b;
    };
    // The designer on the causal's print template, beside the number.
    JvImageSquare20 = new ui::ToolButton(QStringLiteral("Modello"), TS_DATI, QStringLiteral("JvImageSquare20"));
    JvImageSquare20->setToolTip(QStringLiteral("Modello di stampa del documento"));
    JvImageSquare20->setFocusPolicy(Qt::NoFocus);
    QObject::connect(JvImageSquare20, &QAbstractButton::clicked, this, [this] { Image3DblClick(); });
    BTR_NUMERO = ricerca(AE_NUMERO, TS_DATI, "BTR_NUMERO", "Ricerca i Documenti", [this] {
        // A loaded document has to be cleared before another is looked up. Carica_dati hides this
        // button as well, and Azzera_variabili shows it again.
        if (Caricato)
            return;
        Tabella &b = m_doc->Tabella_di(QStringLiteral("BOLLE"));
        const int r = Apri_lista_ddt({.testate = &b,
                                      .ordine = 1,
                                      .clienti = &m_doc->Tabella_di(QStringLiteral("CLIENTI")),
                                      .fornitori = &m_doc->Tabella_di(QStringLiteral("FORNITOR")),
                                      .agenti = &m_doc->Tabella_di(QStringLiteral("AGENTI")),
                                      .causali = &m_doc->Tabella_di(QStringLiteral("CAUSAMAG")),
                                      .ricerca = true});
        if (r > 0)
            Carica_dati(uint32_t(r));
        else
            AE_NUMERO->setFocus();
    });
    ui::placeBeside(AE_NUMERO, JvImageSquare20);
    BTR_CAUSALE = ricerca(AE_CODCAUSA, TS_DATI, "BTR_CAUSALE", "Ricerca la causale", [this] { BTR_CAUSALEClick(); });
    JvImageSquare68 = new ui::ToolButton(QStringLiteral("Prelievo"), TS_DATI, QStringLiteral("JvImageSquare68"));
    JvImageSquare68->setToolTip(QStringLiteral("Modello di stampa della lista prelievo"));
    JvImageSquare68->setFocusPolicy(Qt::NoFocus);
    QObject::connect(JvImageSquare68, &QAbstractButton::clicked, this, [this] { Image11DblClick(); });
    ui::placeBeside(AE_CODCAUSA, JvImageSquare68);
    BTR_COMMESSA = Pulsante_ricerca(AE_COMMESSA, "BTR_COMMESSA", "Ricerca Commessa", [this] { BTR_COMMESSAClick(); });
    BTR_DESTI = Pulsante_ricerca(ED_DESTINATAR, "BTR_DESTI", "Ricerca Destinatario", [this] { BTR_DESTIClick(); });
    BTR_VETTORE = Pulsante_ricerca(AE_CODVET, "BTR_VETTORE", "Ricerca Vettore", [this] { BTR_VETTOREClick(); });
    BTR_ESEIVA = Pulsante_ricerca(ED_ESEIVA, "BTR_ESEIVA", "Ricerca Esenzione IVA", [this] { BTR_ESEIVAClick(); });
    BTR_NCARD = Pulsante_ricerca(AE_NCARD, "BTR_NCARD", "Ricerca N° Card", [this] { BTR_NCARDClick(); });
    BTR_CLIENTE = ricerca(AE_SSSS, PN_CLIENTE, "BTR_CLIENTE", "Ricerca il Cliente o il Fornitore", [this] {
        // The causal decides whether the customers' or the suppliers' table is searched, so
        // without one the button does nothing.
        if (!PN_CLIENTE->isEnabled() || m_doc->causale.codice <= 0)
            return;
        const bool cli = m_doc->causale.cli_for != u"F";
        Tabella &t = m_doc->Tabella_di(cli ? QStringLiteral("CLIENTI") : QStringLiteral("FORNITOR"));
        // By name when the name typed is not the party's, else by account.
        const int mmcc = int(AE_MMCC->value()), ssss = int(AE_SSSS->value());
        const QString nome = ED_CLIFOR->text().trimmed().toUpper();
        // The second condition covers a form where no party was ever applied: the name is empty
        // and the account boxes still equal the header's, all at 0 for instance, so there is no
        // account to start from and the search goes by name.
        const bool per_nome = nome != m_nome_clifor ||
                              (m_nome_clifor.isEmpty() && mmcc == m_doc->testata.mmcc && ssss == m_doc->testata.ssss);
        if (Scelta_parte_da_lista(t, cli, ED_CLIFOR, AE_MMCC, AE_SSSS, per_nome))
            Dati_CliFor(true);
    });

    // The header numbers' input lengths (a decimal's comma and decimals count in them).
    for (auto [e, lunghezza] :
         {std::pair{AE_NUMERO, 6}, std::pair{AE_COMMESSA, 7}, std::pair{AE_CODCAUSA, 3}, std::pair{AE_MMCC, 4},
          std::pair{AE_SSSS, 4}, std::pair{AE_SCONTO1, 5}, std::pair{AE_SCONTO2, 5}, std::pair{AE_SCONTOPAG, 5},
          std::pair{AE_PROVAGE, 5}, std::pair{AE_NCARD, 3}, std::pair{AE_PAGAMENTO, 3}, std::pair{AE_CODAGE, 4},
          std::pair{AE_ACCONTO, 15}, std::pair{AE_CODVET, 3}, std::pair{AE_COLLI, 6}, std::pair{AE_PESO, 13}})
        e->setMaxLength(lunghezza);

    // "Gruppi": reached from the lines only.
    DTL_GRUPPI = Crea_pagina_gruppi(*PC_DOCUMENTO, "dxTS_GRUPPI", TS_GRUPPI,
                                    [this] { PC_DOCUMENTO->userChange(PC_DOCUMENTO->indexOf(TS_CORPO)); });
    TB_GRUPPI = Aggiungi_pulsante(QStringLiteral(" F6 - Gruppi"), QStringLiteral("TB_GRUPPI"));
    TB_GRUPPI->setToolTip(QStringLiteral("F6 - Raggruppa qtà e importi per Gruppi"));
    TB_GRUPPI->setVisible(false);
    QObject::connect(TB_GRUPPI, &QAbstractButton::clicked, this, [this] { TB_GRUPPIClick(); });

    // "Email": the addresses the F11 copy goes to.
    Email.Crea(PC_DOCUMENTO);
    Email.Titolo(QStringLiteral("per l'invio del Documento di Trasporto"));

    // Lines.
    DBG_BOL = new DocumentLineGrid(TS_CORPO, QStringLiteral("DBG_BOL"));
    const auto colonna = [g = DBG_BOL](auto... a) { return g->Colonna(a...); };
    // The number n is a position in the setBands list below: 2 is "% Sconti", 6 and 7 are the two
    // packagings, while 1 and 5 have no title. Inserting a band shifts the ones after it.
    const auto banda = [&colonna](int n, auto... a) {
        ui::GridColumn c = colonna(a...);
        c.band = n;
        return c;
    };
    auto importo_col = colonna("IMPORTO", "importo", 90, 'N', 2);
    importo_col.color = QColor(255, 255, 210);
    importo_col.band = 1;
    auto descr_imb1 = banda(6, "IMBVUO_D_1", "descrizione", 140);
    auto descr_imb2 = banda(7, "IMBVUO_D_2", "descrizione", 140);
    descr_imb1.readOnly = descr_imb2.readOnly = true;
    // Positions in this list are used as plain numbers elsewhere: by the enum in
    // Colonna_successiva_ddt and by the maximum lengths set below, where 6 is QTA and 10 to 12 are
    // the three discounts. A column added in the middle means correcting both.
    std::vector<ui::GridColumn> colonne{banda(0, "TIPO", "T", 25),
                                        banda(0, "ARTICOLO", "articolo", 120),
                                        banda(1, "DESC", "descrizione", 220),
                                        banda(1, "TELAIO", "telaio", 120),
                                        banda(1, "UM", "um", 30),
                                        banda(1, "IVA", "% iva", 35),
                                        banda(1, "QTA", "quantità", 70, 'N', 3),
                                        banda(1, "PREZZO", "prezzo", 80, 'N', 4),
                                        importo_col,
                                        banda(1, "COLLI", "colli", 45, 'N'),
                                        banda(2, "SCONTO1", "1", 45, 'N', 2),
                                        banda(2, "SCONTO2", "2", 45, 'N', 2),
                                        banda(2, "SCONTOLIST", "listino", 45, 'N', 2),
                                        banda(3, "MMCC_MERCI", "mmcc", 40, 'N'),
                                        banda(3, "SSSS_MERCI", "ssss", 40, 'N'),
                                        banda(4, "PROVV", "provvigione", 45, 'N', 2),
                                        banda(5, "PESO", "peso", 60, 'N', 3),
                                        banda(5, "COLORE", "colore", 50, 'N'),
                                        banda(5, "TAGLIA", "taglia", 50, 'N'),
                                        banda(6, "IMBVUO_1", "codice", 60),
                                        descr_imb1,
                                        banda(6, "QTAIMBVUO1", "qtà", 40, 'N'),
                                        banda(7, "IMBVUO_2", "codice", 60),
                                        descr_imb2,
                                        banda(7, "QTAIMBVUO2", "qtà", 40, 'N'),
                                        banda(8, "NLOTTO", "numero", 70),
                                        banda(9, "PACCO", "numero", 45, 'N')};
    // Read by the colours and the editing rules.
    for (const char *campo : {"PUNTA", "ELIMINATO", "ORDINE", "TIPOCODICE", "DETSCHEDA", "SELEZIONA"}) {
        // These columns are appended after the visible ones, so the positions the Enter rules
        // count on do not move. They cannot be shown by the user or edited.
        ui::GridColumn c = banda(9, campo, "", 0, 'N');
        c.visible = c.canHide = false;
        c.readOnly = true;
        colonne.push_back(c);
    }
    colonne[6].maxLength = 13;
    for (int i : {10, 11, 12})
        colonne[i].maxLength = 5;
    DBG_BOL->setColumns(std::move(colonne));
    DBG_BOL->setBands({{QStringLiteral("Codici di Magazzino"), true},
                       {},
                       {QStringLiteral("% Sconti")},
                       {QStringLiteral("Codice Ricavi")},
                       {QStringLiteral("%")},
                       {},
                       {QStringLiteral("IMBALLO A")},
                       {QStringLiteral("IMBALLO B")},
                       {QStringLiteral("LOTTO")},
                       {QStringLiteral("PACCO")}});
    DBG_BOL->cellText = [](const QString &campo,
                           const std::function<QVariant(const QString &)> &valore) -> std::optional<QString> {
        const double v = valore(campo).toDouble();
        if (campo == u"PESO")
            return Formatta_picture(v,
                                    {.picture = QStringLiteral("@ZE 999.999.999,999"), .decimali = 3, .strip = true});
        if (campo == u"COLLI")
            return Formatta_picture(v, {.picture = QStringLiteral("@ZE 999999")});
        if (campo == u"PACCO" || campo == u"MMCC_MERCI" || campo == u"SSSS_MERCI" || campo == u"QTAIMBVUO1" ||
            campo == u"QTAIMBVUO2")
            return Formatta_picture(v, {.picture = QStringLiteral("@ZE 9999")});
        // The unit of measure goes along with the value because the text of a cell can depend on
        // it. The columns handled above have a fixed picture.
        return Testo_cella_riga_ordine(campo, valore(campo), valore(QStringLiteral("UM")).toString());
    };
    DBG_BOL->nextColumn = [this](uint32_t r, int colonna) {
        Tabella &b = m_doc->Buffer();
        // Lines are counted from 1, so 0 or a number past the count is a line not in the buffer
        // yet, and Enter takes the next column. For the others the buffer is moved first, since
        // the rules read its current line.
        if (r == 0 || r > b.RecCount())
            return -1;
        b.Go(r);
        return Colonna_successiva_ddt(b, colonna, m_doc->Aperto() && m_doc->Imballi_cliente());
    };
    DBG_BOL->rowColor = Colore_riga_documento;
    DBG_BOL->Colore_cella_corrente(QColor(192, 220, 192));
    // Enter on an empty cell: the lookups of the kind, description, frame,
    // VAT code and sub-account; the other cells move on.
    DBG_BOL->Controllo_su_invio = [this](uint32_t r, const QString &campo) {
        Tabella &b = m_doc->Buffer();
        if (!m_doc->Aperto() || r == 0 || r > b.RecCount())
            return false;
        b.Go(r);
        return Ricerca_su_invio_riga(b, campo, m_doc->causale.cli_for != u"F");
    };
    // Ctrl+Insert: a blank line before the current one.
    Inserimento_righe_griglia(*DBG_BOL, m_doc->Buffer(), 12);
    // This wraps the insertRow that Inserimento_righe_griglia has just installed, so it must stay
    // after that call. Without the wrapper a blank line could be put into a read-only document.
    DBG_BOL->insertRow = [this, inserisci = DBG_BOL->insertRow] {
        if (m_doc->Aperto() && !m_doc->Sola_lettura())
            inserisci();
    };
    // A click on the codes band chooses how a typed article code is searched.
    DBG_BOL->onBandClick = [this](int banda) {
        if (banda == 0)
            Modo_ricerca_articolo =
                DBG_BOL->Scegli_codice_ricerca(QStringLiteral("DBG_BOLARTICOLO"), Didascalie_codice_articolo());
    };
    Pagina_corpo()->addWidget(DBG_BOL, 1);
    Crea_pannello_riga();

    // A new line starts with the causal's default kind, the same value Controlla_tipo_riga gets as
    // its default when a kind is typed.
    DBG_BOL->newRow = [this](Table &t) { t.ReplaceString("TIPO", m_doc->causale.tipo_riga); };
    // Togli and Rimetti are a pair: the first calls Importo_dettaglio with '-', the second with
    // '+', so that an edited line does not count twice in the running totals. Both move the buffer
    // first, because Importo_dettaglio works on the current line.
    DBG_BOL->Togli = [this](uint32_t r) {
        m_doc->Buffer().Go(r);
        m_doc->Importo_dettaglio('-');
    };
    DBG_BOL->Rimetti = [this](uint32_t r) {
        m_doc->Buffer().Go(r);
        m_doc->Importo_dettaglio('+');
        _BOLMOVAfterScroll();
    };
    // Checks a typed value before it is written: false refuses it, and valore is a reference, so a
    // check may also replace what was typed. Many calls in here can move the buffer or add lines,
    // hence the repeated b.Go(r) before the line is read or written again.
    DBG_BOL->Controlla = [this](uint32_t r, const QString &campo, QString &valore) {
        Documento_trasporto &m = *m_doc;
        Tabella &b = m.Buffer();
        b.Go(r);
        if (campo == u"TIPO") {
            Controlla_tipo_riga(valore, m.causale.tipi_riga, m.causale.tipo_riga);
            if (valore != b.GetTrimString("TIPO").toUpper())
                m.Azzera_riga(); // another kind starts the line anew
            return true;
        }
        if (campo == u"ARTICOLO") {
            // The code goes through three steps: its form, then the special codes, which need no
            // search, then the search among the items of the line's kind. The customer's
            // conditions are asked last, for a code really found.
            if (!Codice_riga_digitato(valore))
                return false;
            if (m.Riga_speciale_digitata(valore))
                return true;
            QString tipo = b.GetTrimString("TIPO").toUpper();
            // Another code found starts the line anew.
            const QString prima = b.GetTrimString("ARTICOLO").toUpper();
            // Taking the same code again keeps the line as it is: with "ABC" in the line, typing
            // "abc" compares equal after trimming and upper case, so price and quantity survive. A
            // different code clears them through Azzera_riga. The kind is written after the
            // clearing, which would otherwise wipe it.
            const auto trovato = [&](bool ok) {
                b.Go(r);
                if (ok && valore.trimmed().toUpper() != prima)
                    m.Azzera_riga();
                if (ok) {
                    b.ReplaceString("TIPO", tipo); // the kind searched (found for a line without one)
                    b.Commit();
                }
                return ok;
            };
            const QString codice = Cerca_voce_riga(r, tipo, valore, false);
            if (!codice.isEmpty())
                valore = codice;
            // The customer's questions before the code is taken: No leaves the line.
            const bool ammesso = codice.isEmpty() || m.Articolo_ammesso(tipo, codice);
            b.Go(r);
            return trovato(!codice.isEmpty() && ammesso);
        }
        if (campo == u"DESC") {
            const QString codice = b.GetTrimString("ARTICOLO");
            if (codice.isEmpty()) {
                // A line without code: its item sought by the description.
                QString tipo = b.GetTrimString("TIPO").toUpper();
                const QString scelto = Cerca_voce_riga(r, tipo, valore, true);
                if (scelto.isEmpty() || !m.Articolo_ammesso(tipo, scelto))
                    return false;
                b.Go(r);
                // The cell being edited is the description, so the code found is not written by
                // the grid and goes into the buffer here. Dati_articolo_riga then fills the line,
                // and the description it gives becomes the value of the cell.
                m.Azzera_riga();
                b.ReplaceString("TIPO", tipo);
                b.ReplaceString("ARTICOLO", scelto);
                b.Commit();
                m.Dati_articolo_riga(false);
                b.Go(r);
                valore = b.GetTrimString("DESC");
                return true;
            }
            // An empty description of a special line: its comments' list.
            const QString speciale = Codice_riga_speciale(codice);
            if (!valore.trimmed().isEmpty() || !QStringList{".1", ".2", ".3", ".5"}.contains(speciale))
                return true;
            // The choice of a comment may add lines of its own to the buffer. Comparing the count
            // before and after tells whether the grid has to show more rows, which Righe_aggiunte
            // does once this check is over.
            const uint32_t righe = b.RecCount();
            const bool scelto = m.Commento_riga(valore);
            if (b.RecCount() != righe)
                Righe_aggiunte();
            b.Go(r);
            return scelto;
        }
        if (campo == u"TELAIO")
            return Telaio_riga(r, valore);
        if (campo == u"UM")
            return m.Controlla_unita_riga(valore);
        if (campo == u"IVA") {
            const bool cliente = m.causale.cli_for != u"F";
            // Split payment concerns customers, so a supplier's document passes no party and
            // split_cliente comes out false. A customer whose record is not available gives the
            // same result.
            const Tabella *anagrafica = cliente ? Anagrafica_documento() : nullptr;
            const bool ok =
                Controlla_iva_riga_vendita({.tab_iva = m.Tabella_di(QStringLiteral("TAB_IVA")),
                                            .tab_mag = m.Tabella_di(QStringLiteral("TAB_MAG")),
                                            .tipo = b.GetTrimString("TIPO").toUpper(),
                                            .split_cliente = anagrafica && Campo_intero(*anagrafica, "SPLITPAY") == 1,
                                            .usato = m.causale.usato,
                                            .margine_vietato = m.testata.stato == u"E" || m.testata.stato == u"F"},
                                           valore);
            b.Go(r);
            return ok;
        }
        if (campo == u"COLORE" || campo == u"TAGLIA")
            valore = QString::number(Numero_voce_colore_taglia(valore));
        if (campo == u"IMBVUO_1" || campo == u"IMBVUO_2")
            return Controlla_imballo_riga(valore);
        if (campo == u"NLOTTO") {
            valore = valore.trimmed();
            return true;
        }
        // The columns that reach this point are numbers, and the text is converted once for the
        // shared checks.
        const double v = Stringa_in_numero(valore);
        Tabella &mag = m.Tabella_di(QStringLiteral("TAB_MAG"));
        mag.Refresh();
        mag.GoTop();
        Regole_colonne_valori regole;
        // Both rules come from the first record of TAB_MAG and are false when the table is empty.
        // The table is refreshed at each check, so a changed setting is seen without opening the
        // form again.
        regole.quantita_intere = !mag.Eof() && Campo_maiuscolo(mag, "MOD_CON2") == u"N";
        regole.modifica_prezzi = !mag.Eof() && Campo_maiuscolo(mag, "MODPREZZI") == u"C";
        b.Go(r);
        if (!Controlla_colonna_valori(b, campo, v, regole))
            return false;
        // A quantity that passes the column rules still needs the availability check, which has
        // the last word.
        if (campo == u"QTA")
            return Disponibilita_riga(r, v);
        if (campo == u"SSSS_MERCI")
            return Controlla_conto_riga(b, valore);
        return true;
    };
    DBG_BOL->Dopo_scrittura = [this](uint32_t r, const QString &campo) {
        Documento_trasporto &m = *m_doc;
        m.Buffer().Go(r);
        // The flag is read and cleared in one step, so the other articles chosen in the list are
        // imported once and not again after the next cell.
        const bool altri = std::exchange(m_altri_scelti, false);
        // The article's data come first, then the translated description, then any further
        // description lines. The buffer is moved back to line r after each step that may have left
        // it elsewhere, since the amount computed below belongs to the current line.
        if (campo == u"ARTICOLO" && m.Dati_articolo_riga(false)) {
            Traduzione_riga(r);
            m.Buffer().Go(r);
            if (m.Descrizioni_aggiuntive_vario())
                Righe_aggiunte();
            m.Buffer().Go(r);
        }
        // The other articles chosen come from the clipboard once the cell is done.
        if (altri && (campo == u"ARTICOLO" || campo == u"DESC"))
            QTimer::singleShot(0, this, [this, r] {
                Importa_righe(Qt::Key_W);
                if (r <= m_doc->Buffer().RecCount())
                    DBG_BOL->goToRow(int(r) - 1, DBG_BOL->currentIndex().column());
            });
        if (campo == u"IMBVUO_1" || campo == u"IMBVUO_2")
            Dati_imballo_riga(m.Buffer(), campo);
        // The amount is recalculated after any column, not just price and quantity. The below-cost
        // warning comes after it and is limited to the columns that change the net price.
        m.Calcola_importo_riga();
        if (campo == u"PREZZO" || campo == u"SCONTO1" || campo == u"SCONTO2" || campo == u"SCONTOLIST")
            Avviso_sotto_costo(r);
    };
    DBG_BOL->canEdit = [this](uint32_t r, const QString &campo) {
        Documento_trasporto &m = *m_doc;
        // A read-only document refuses the edit before any rule of the single cell is looked at.
        if (m.Sola_lettura())
            return false;
        Tabella &mag = m.Tabella_di(QStringLiteral("TAB_MAG"));
        mag.Refresh();
        mag.GoTop();
        // MODPREZZI serves two rules: "N" locks the prices here, while "C" turns on
        // modifica_prezzi in the value checks of Controlla.
        const bool prezzi_bloccati = !mag.Eof() && Campo_maiuscolo(mag, "MODPREZZI") == u"N";
        Tabella &b = m.Buffer();
        if (r == 0 || r > b.RecCount())
            return true; // a line not written yet
        b.Go(r);
        return m.Cella_modificabile(campo, m_novalori, prezzi_bloccati);
    };

    Crea_pagina_ordini();
    Crea_pagina_articoli_ordine();
    Crea_intestazioni_righe();
    Crea_preventivi();
    Crea_strumenti();

    // Leaving the lines: their packages and weight, when any, go to the header.
    auto guardia = PC_DOCUMENTO->onChanging;
    // The handler installed before is asked first, and its refusal ends the matter before anything
    // on the form changes. Returning false keeps the current page.
    PC_DOCUMENTO->onChanging = [this, guardia](QWidget *da, QWidget *a) {
        if (guardia && !guardia(da, a))
            return false;
        if (a == TS_GRUPPI && da != TS_CORPO)
            return false; // the groups are a view of the lines
        if (a != TS_CORPO) {
            TB_COSTI->setVisible(false);
            TB_GRUPPI->setVisible(false);
        }
        if (a == TS_GRUPPI) {
            std::vector<Riga_gruppo> righe;
            SB_INFO->setPanelText(0, QStringLiteral(" Raggruppamento per Gruppi Merceologici in corso"));
            SB_INFO->setPanelText(1, QStringLiteral(" Attendere ..."));
            bool pronto = false;
            {
                ui::BusyCursor attesa;
                // The summary is computed before the page changes, so a failure leaves the user on
                // the lines. The inner block ends the hourglass as soon as the computation is
                // over, before the tree is filled.
                pronto = m_doc->Riepilogo_gruppi(righe);
            }
            if (!pronto)
                return false;
            DTL_GRUPPI->clear();
            for (const Riga_gruppo &r : righe)
                DTL_GRUPPI->addTopLevelItem(new QTreeWidgetItem(
                    {r.codice, r.descrizione,
                     Formatta_picture(r.qta, {.picture = QStringLiteral("@ZE 999.999.999,999"), .decimali = 3})
                         .trimmed(),
                     importoDdt(r.importo).trimmed()}));
            SB_INFO->setPanelText(0, QStringLiteral(" Riepilogo per Gruppi Merceologici"));
            SB_INFO->setPanelText(1, QStringLiteral(" Premere ESC per uscire"));
        }
        // This runs for any page the user goes to from the lines, the groups included, provided
        // that the document's tables are open.
        if (da == TS_CORPO && m_doc->Aperto())
            Colli_peso_in_testata(m_doc->Buffer(), AE_COLLI, AE_PESO);
        Pulsanti_pagina(a);
        if (a == TS_DATI && da != TS_DATI) {
            SB_INFO->setPanelText(0, Testo_stato);
            SB_INFO->setPanelText(1, QStringLiteral(" Premere F9 per passare alla pagina del dettaglio"));
        }
        return true;
    };
    // Through these function members m_doc calls the form without knowing it: custom checks,
    // progress and the customer's information window. They capture this, so they hold only as long
    // as the form exists.
    m_doc->controlli_personalizzati = [this] {
        return Controlli_personalizzati(this, QStringLiteral("M_GESDDT"), QStringLiteral("CONTROLLI"));
    };
    m_doc->avanzamento = [this](const QString &testo) {
        // The progress object is made at the first message and reused for the following ones.
        // TB_CONFClick destroys it when the save returns, and the next save starts with a new one.
        if (!m_registrazione)
            m_registrazione = std::make_unique<ui::LongOperation>(QString(), SB_INFO);
        m_registrazione->setStatus(testo, 0);
        m_registrazione->escPressed();
    };
    m_doc->informazioni_cliente = [this](uint32_t record) {
        return Informazioni_cliente_fornitore(m_doc->Tabella_di(QStringLiteral("CLIENTI")), int(record), true, false);
    };
}

TFM_GESDDT::~TFM_GESDDT()
{
    Chiudi_istanza(FM_GESDDT);
}

// Settings come from three places: the first record of TAB_MAG, the ATTIVA and ESCLUDI sections of
// the options file, and a section named after the user's code. The document's tables must be open
// before this runs, because TAB_MAG and CAUSAMAG are read through m_doc.
void TFM_GESDDT::Leggi_opzioni()
{
    Tabella &mag = m_doc->Tabella_di(QStringLiteral("TAB_MAG"));
    mag.Refresh();
    mag.Go(1);
    Domanda_sempre = Domanda_uscita(mag, u'D');
    PN_GIADEP->setText(!mag.Eof() && Campo_maiuscolo(mag, "DEPOSITI") == u"S" ? QStringLiteral("GIACENZA DEPOSITI")
                                                                              : QString());
    // The code column's caption follows the search mode.
    Modo_ricerca_articolo = DBG_BOL->Codice_ricerca_iniziale(
        mag.Eof() ? 1 : Campo_intero(mag, "CAR_CODI"), QStringLiteral("DBG_BOLARTICOLO"), Didascalie_codice_articolo());
    DBG_BOL->Inizio_righe(mag);

    const QString nuovo = File_opzioni("M_GESDDT.ini", "GesDDT.ini", true);
    IniFile ini;
    // An unreadable file is treated as an empty one, so each key falls to its default: price list
    // 1, for instance, and no PDF.
    if (nuovo.isEmpty() || !ini.load(nuovo.toStdString()))
        ini = IniFile();
    m_genera_pdf = ini.readString(QStringLiteral("ATTIVA"), QStringLiteral("GENERAPDF")).trimmed() == u"1";
    m_doc->genera_pdf = m_genera_pdf;
    m_doc->firma = ini.readString(QStringLiteral("ATTIVA"), QStringLiteral("FIRMA")).trimmed() == u"1";
    m_doc->stato_stampa = [this](const QString &testo) { SB_INFO->setPanelText(0, testo); };
    m_saldo_ec = Stringa_in_intero(ini.readString(QStringLiteral("ATTIVA"), QStringLiteral("SALDOEC")).trimmed());
    m_doc->fonte_saldo = m_saldo_ec;
    const QString attiva = QStringLiteral("ATTIVA");
    auto intero = [&](const QString &sezione, const char *chiave) {
        return Stringa_in_intero(ini.readString(sezione, QString::fromLatin1(chiave)).trimmed());
    };
    // The price list of a new document: 1 by default, 2 for one out of range.
    const QString lisdef = ini.readString(attiva, QStringLiteral("LISDEF")).trimmed();
    const int lista = Stringa_in_intero(lisdef);
    // An empty key gives list 1, a valid one is kept, so 7 stays 7, and 45 becomes 2. The result
    // is a list number counted from 1, while the combo's index counts from 0.
    m_listino_predefinito = lisdef.isEmpty() ? 1 : lista >= 1 && lista <= 30 ? lista : 2;
    Aspetti_esteriori(CB_ASPETTO, ini);
    Opzioni_ddt &o = m_doc->opzioni;
    // The options are emptied first, so nothing from an earlier reading remains. This also resets
    // piva_tollerante, which is not read here: Azzera_variabili sets it for each new document.
    o = {};
    o.utepsw = intero(attiva, "UTEPSW");
    o.cond_art = ini.readString(QStringLiteral("ESCLUDI"), QStringLiteral("COND_ART")).trimmed();
    o.cond_cli = ini.readString(QStringLiteral("ESCLUDI"), QStringLiteral("COND_CLI")).trimmed();
    m_lotto_da_ordine = intero(attiva, "LOTTODAORDINE") == 1;
    m_note_articolo = ini.readString(attiva, QStringLiteral("NOTEART")).trimmed();
    m_qta_campagna = intero(attiva, "QTACAMPAGNA") == 1;
    // The campaign lines are opened at the first reading that asks for them and stay open, so a
    // second reading of the options does not open them twice.
    if (m_qta_campagna && !m_campadet.IsOpen()) {
        Tabella catalogo(QStringLiteral("TABM2"));
        Apri_archivi(false, {&m_campadet}, {}, catalogo, true);
    }
    // This key works in reverse: 1 turns the calculation off, and a missing key leaves it on.
    m_calcolo_colli = intero(attiva, "CALCOLO COLLI") != 1;
    m_solo_scadenze = intero(attiva, "SOLOSCADENZE") == 1;
    m_pezzi_minimi = intero(attiva, "CONTROLLO PEZZI MINIMI") == 1;
    Lista_prelievo_opzione = intero(attiva, "LISTA PRELIEVO");
    m_giorni_scaduto = intero(attiva, "GGAOLFATDAINC");
    // The unload causal of a deletion: a stock causal that moves stock.
    o.causale_scarico =
        Causale_scarico_valida(m_doc->Tabella_di(QStringLiteral("CAUSAMAG")), intero(attiva, "CODCAUMSCA"));
    const QString utente = Sessione_corrente().Codice_utente.trimmed();
    if (!utente.isEmpty()) {
        // For both tags 1 bars the command and 0 leaves it free. A third value, 2, is turned back
        // into 1 by Azzera_variabili, so a right opened for one document does not pass to the
        // next.
        Tag_salva = intero(utente, "Salva") == 1 ? 1 : 0;
        Tag_elimina = intero(utente, "Elimina") == 1 ? 1 : 0;
        o.prezzo = intero(utente, "Prezzo");
        o.qta = intero(utente, "Qta");
        m_novalori = intero(utente, "NOVALORI") == 1;
        m_nolistino = intero(utente, "NOLISTINO") == 1;
    } else {
        // Without a user code there is no section to read, and no restriction applies.
        Tag_salva = Tag_elimina = 0;
        m_novalori = false;
        m_nolistino = false;
    }
    // Returnable packaging.
    const Opzioni_imballi imb = Leggi_opzioni_imballi();
    o.imballi = imb.imballi;
    o.imballi_tutti = imb.imballi_tutti;
    o.riepilogo_imballi = imb.riepilogo_imballi;
    o.qta_imballo1 = imb.qta_imballo1;
    o.qta_imballo2 = imb.qta_imballo2;
    // The columns depend on the options just read, packaging above all, so this stays last.
    Colonne_righe();
}

// The document's tables open before the orders page and before the deposit lists, which read
// TAB_DEP through m_doc. A false from either opening stops the form, and the closing of the orders
// page is registered only once that page exists.
bool TFM_GESDDT::Apri_tabelle()
{
    if (!Apri_documento(DBG_BOL, *m_doc))
        return false;
    if (!m_pagina_ordini->Crea())
        return false;
    Alla_chiusura(DBG_ORD, [this] { m_pagina_ordini->Chiudi(); });
    Elenco_depositi(m_doc->Tabella_di(QStringLiteral("TAB_DEP")), {CB_DEPENTRATA, CB_DEPUSCITA});
    return true;
}

// Brings the form back to an empty document: line grid, header object, locks and buttons. With
// completo false the header fields, the price list and the focus stay as they are. It runs at the
// end of a save or a deletion, before a load and when a causal is applied to a new document.
void TFM_GESDDT::Azzera_variabili(bool completo)
{
    // The grid lets go of the buffer before Nuovo replaces the document, so it never draws lines
    // that are going away.
    DBG_BOL->attachTable(nullptr);
    Pannello_riga_attivo = false;
    m_carta_caricata = 0;
    m_codice_pagamento = 0;
    if (completo)
        Codice_commessa = 0;
    m_mmcc_applicato = m_ssss_applicato = 0;
    Azzera_pagina_ordini();
    Azzera_articoli_ordine();
    m_doc->Nuovo();
    // Nuovo starts the document anew, so the two settings read by Leggi_opzioni are handed to it
    // again.
    m_doc->genera_pdf = m_genera_pdf;
    m_doc->fonte_saldo = m_saldo_ec;
    {
        // The customer's tax codes are checked leniently unless PIVACFIS says so.
        Tabella &mag = m_doc->Tabella_di(QStringLiteral("TAB_MAG"));
        mag.Refresh();
        mag.GoTop();
        m_doc->opzioni.piva_tollerante = mag.Eof() || Campo_maiuscolo(mag, "PIVACFIS") != u"S";
    }
    if (completo) {
        Pulisci_campi(ME_DATA, true, false);
        for (QLabel *l : {PN_D_CAUSALE, PN_D_STATO, LB_D_RAGIONE, LB_D_INDIRIZZO, LB_D_TELEFONI, PN_D_INDICEPA,
                          LB_D_SCADUTO, LB_D_OLDFATDAINC, LB_D_PAGAMENTO, LB_D_AGENTE})
            l->clear();
        {
            // Setting the default list would otherwise run CB_LISTINOChange on a document that has
            // no lines or customer yet. The index is the list number less 1: list 2 is entry 1.
            const QSignalBlocker fermo(CB_LISTINO);
            CB_LISTINO->setCurrentIndex(m_listino_predefinito - 1);
        }
        Listino_applicato = 0;
        // The transport starts now.
        ME_DATAINIZIO->setDate(Oggi());
        ED_ORAINIZIO->setText(Adesso().time().toString(QStringLiteral("h:mm")));
    }
    // These are the controls Carica_dati locks for a stored document. Leaving one out here would
    // keep it locked on the new document.
    for (QWidget *w : {static_cast<QWidget *>(AE_NUMERO), static_cast<QWidget *>(ME_DATA),
                       static_cast<QWidget *>(AE_CODCAUSA), PN_CLIENTE, static_cast<QWidget *>(BTR_NEWCLI)})
        w->setEnabled(true);
    BTR_PAGAMENTO->setVisible(true);
    // The card number waits for a causal that manages cards.
    AE_NCARD->setEnabled(false);
    BTR_NCARD->setEnabled(false);
    // A right granted for one document ends here: 2 goes back to 1, while 0 and 1 stay.
    for (int *tag : {&Tag_salva, &Tag_elimina})
        if (*tag == 2)
            *tag = 1;
    Email.CY_EMA_1->setChecked(true);
    Email.CY_EMA_2->setChecked(false);
    TB_PRELIEVO->setVisible(Lista_prelievo_opzione > 0);
    TB_ABILITA->setVisible(false);
    TB_COSTI->setVisible(false);
    TB_GRUPPI->setVisible(false);
    BTR_NUMERO->setVisible(true);
    BTR_CAUSALE->setVisible(true);
    // Nothing to tell until a causal is chosen.
    Testo_stato.clear();
    Stato_nuovo(DBG_BOL, m_doc->Buffer(), Testo_stato);
    TB_PULIZIA->setVisible(true);
    TB_TOTALE->setVisible(true);
    if (Email.TS_EMAIL)
        PC_DOCUMENTO->setPageVisible(Email.TS_EMAIL, true);
    if (TS_GRUPPI)
        PC_DOCUMENTO->setTabText(PC_DOCUMENTO->indexOf(TS_GRUPPI), QString());
    if (PC_DOCUMENTO->currentWidget() != TS_DATI)
        Pulsanti_pagina(PC_DOCUMENTO->currentWidget());
    SB_INFO->setPanelText(1, QString());
    Aggiorna_totali();
    if (completo)
        AE_CODCAUSA->setFocus();
}

ui::WorkGrid *TFM_GESDDT::Griglia() const
{
    return DBG_BOL;
}

// The control a page shown gets the focus on.
QWidget *TFM_GESDDT::Primo_campo(QWidget *pagina) const
{
    if (pagina == TS_DATI)
        return ED_SIGLA;
    if (pagina == Email.TS_EMAIL)
        return Email.ED_EMAIL[0];
    if (pagina == TS_GRUPPI)
        return DTL_GRUPPI;
    if (pagina == dxTS_ORDINE)
        return DBG_ORD;
    return nullptr;
}

void TFM_GESDDT::Mostra_stato()
{
    const QString s = m_doc->testata.stato;
    const qsizetype i = QStringLiteral("IEFN").indexOf(s);
    // A state of "E" is at position 1 and gives the second text. An empty state needs its own test
    // because indexOf finds an empty string at position 0, which would show it as the first; it
    // gets the last text instead, as an unknown letter does.
    const QString testo = i >= 0 && !s.isEmpty() ? Stati.at(i) : Stati.last();
    // An invoiced document shows its invoice number and date in place of the plain state, provided
    // that a number was stored.
    if (s == u"F" && m_doc->testata.numfat > 0)
        PN_D_STATO->setText(QStringLiteral("Fattura n° ") + QString::number(m_doc->testata.numfat) +
                            QStringLiteral(" del ") + m_doc->testata.datafat.toString(QStringLiteral("dd.MM.yyyy")));
    else
        PN_D_STATO->setText(QStringLiteral("* ") + testo + QStringLiteral(" *"));
}

// Applies a causal and adapts the form to it: party kind, deposits, enabled fields and, for a new
// document, the defaults. On a new document it clears the whole form first, so the causal has to
// come before anything else is typed. It returns false, with the causal boxes emptied, when the
// causal is refused.
bool TFM_GESDDT::Dati_causale(int codice)
{
    Documento_trasporto &m = *m_doc;
    if (!Caricato) {
        // A new document starts again on the causal: only number and date stay.
        const QString numero = AE_NUMERO->text(), data = ME_DATA->dateText();
        // The number and the date are saved as text before the reset clears them, so even a date
        // not complete yet comes back as it was typed.
        Azzera_variabili(true);
        AE_NUMERO->setText(numero);
        ME_DATA->setDateText(data);
    }
    if (!m.Applica_causale(codice)) {
        AE_CODCAUSA->clear();
        PN_D_CAUSALE->clear();
        AE_CODCAUSA->setFocus();
        return false;
    }
    AE_CODCAUSA->setValue(codice);
    PN_D_CAUSALE->setText(m.causale.descrizione);
    Mostra_stato();
    const bool cliente = m.causale.cli_for != u"F";
    PN_SECLIFOR->setText(cliente ? QStringLiteral("Cliente") : QStringLiteral("Fornitore"));
    Tabella &mag = m.Tabella_di(QStringLiteral("TAB_MAG"));
    mag.Refresh();
    mag.GoTop();
    const bool depositi = !mag.Eof() && mag.GetTrimString("DEPOSITI").toUpper() == u"S";
    CB_DEPUSCITA->setEnabled(false);
    CB_DEPENTRATA->setEnabled(false);
    if (depositi) {
        // A causal that adds stock has no exit deposit and one that removes it has no entry
        // deposit. With giacenza "+" only the entry box is enabled, with "-" only the exit box,
        // and with any other value both are, as for a transfer.
        const bool esce = m.causale.giacenza != u"+", entra = m.causale.giacenza != u"-";
        CB_DEPUSCITA->setEnabled(esce);
        CB_DEPENTRATA->setEnabled(entra);
        // On a loaded document the boxes are enabled but their values are left alone:
        // Mostra_testata sets them from the stored header.
        if (!Caricato) {
            CB_DEPUSCITA->setCurrentIndex(esce ? m.causale.deposito : 0);
            CB_DEPENTRATA->setCurrentIndex(entra ? m.causale.deposito : 0);
        }
    }
    for (QWidget *w :
         std::initializer_list<QWidget *>{CB_LISTINO, AE_PAGAMENTO, BTR_PAGAMENTO, AE_SCONTOPAG, AE_SCONTO1, AE_SCONTO2,
                                          AE_CODAGE, BTR_AGENTE, AE_PROVAGE, AE_ACCONTO})
        w->setEnabled(cliente);
    // The user's NOLISTINO keeps the price list, NOVALORI the header values.
    CB_LISTINO->setEnabled(cliente && !m_nolistino);
    // This follows the wider loop above, which has just enabled the same fields for any customer
    // document. In the opposite order the user's restriction would be lost.
    for (QWidget *w : std::initializer_list<QWidget *>{AE_SCONTOPAG, AE_SCONTO1, AE_SCONTO2, AE_PROVAGE})
        w->setEnabled(cliente && !m_novalori);
    AE_NCARD->setEnabled(m.causale.card);
    BTR_NCARD->setEnabled(m.causale.card);
    BTR_DESTI->setEnabled(cliente);
    if (!Caricato) {
        Tabella &c = m.Tabella_di(QStringLiteral("CAUSAMAG"));
        // The causal's code is also its record number in CAUSAMAG, so it is reached directly,
        // without a key.
        c.Go(uint32_t(codice));
        if (c.FieldNum("TRASPORTO") > 0)
            ED_CAUSALE->setText(c.GetTrimString("TRASPORTO"));
        // The causal's job, shown even when DESCCOM lacks it.
        const int commessa = c.FieldNum("COMMESSA") > 0 ? c.GetInteger("COMMESSA") : 0;
        if (commessa > 0)
            AE_COMMESSA->setValue(commessa);
        else
            AE_COMMESSA->clear();
        QString descrizione;
        int trovata = 0;
        // The box shows the causal's job, but Codice_commessa takes it only if the search finds
        // it. Leggi_testata saves Codice_commessa and not the box, so a job that is not found is
        // shown and stored as 0.
        Codice_commessa =
            commessa > 0 && Cerca_commessa(commessa, descrizione, trovata, false, nullptr) > 0 ? commessa : 0;
        ED_SIGLA->setText(m.Sigla_contatore());
        // The number shown is the one available at this moment; the field AE_NUMERO is not filled
        // with it.
        Testo_stato = QStringLiteral(" Inserimento. N° DDT disponibile : ") + QString::number(m.Prossimo_numero());
        Stato_documento(Testo_stato);
    }
    return true;
}

// The account boxes are left as typed, so the user can see and correct the number that was
// refused. The header's account goes to 0, and Puo_entrare_corpo then keeps the lines page closed.
void TFM_GESDDT::Pulisci_cliente()
{
    for (QLineEdit *e : {ED_CLIFOR, ED_ESEIVA, ED_DICINT})
        e->clear();
    m_nome_clifor.clear();
    ME_DICINT->clear();
    for (QLineEdit *e : Email.ED_EMAIL)
        e->clear();
    Email.ED_CORATT->clear();
    Email.ED_EMAIL_PEC->clear();
    for (QLabel *l :
         {LB_D_RAGIONE, LB_D_INDIRIZZO, LB_D_TELEFONI, PN_D_INDICEPA, LB_D_SCADUTO, LB_D_OLDFATDAINC, LB_D_ESEIVA})
        l->clear();
    m_doc->testata.mmcc = m_doc->testata.ssss = 0;
    m_mmcc_applicato = m_ssss_applicato = 0;
}

// Reads the account boxes and, if the party exists, shows its data and records it in the header.
// With interattivo true, a choice made by hand, it also gives messages, refuses blocked customers
// and applies the customer's conditions. Mostra_testata calls it with false, so a stored document
// is shown without defaults written over it.
bool TFM_GESDDT::Dati_CliFor(bool interattivo)
{
    Documento_trasporto &m = *m_doc;
    const bool cliente = m.causale.cli_for != u"F";
    Tabella &t = m.Tabella_di(cliente ? QStringLiteral("CLIENTI") : QStringLiteral("FORNITOR"));
    const int mmcc = int(AE_MMCC->value()), ssss = int(AE_SSSS->value());
    t.Refresh();
    t.SetOrder(1);
    // The key is the two numbers one after the other, four characters each, in the table's first
    // order. A zero in either part is refused before the search.
    if (mmcc <= 0 || ssss <= 0 || !t.Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4))) {
        Pulisci_cliente();
        if (interattivo)
            Mostra_messaggio(cliente ? QStringLiteral("ATTENZIONE ! Cliente inesistente")
                                     : QStringLiteral("ATTENZIONE ! Fornitore inesistente"));
        return false;
    }
    // Blocked: NOTE2 "**" with nothing after it (blanks in front count).
    QString note2 = cliente && t.FieldNum("NOTE2") > 0 ? t.GetString("NOTE2") : QString();
    while (note2.endsWith(u' '))
        note2.chop(1);
    if (interattivo && note2 == u"**") {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile emettere un Documento per questo cliente"));
        Pulisci_cliente();
        AE_MMCC->clear();
        AE_SSSS->clear();
        if (PN_CLIENTE->isEnabled())
            AE_MMCC->setFocus();
        return false;
    }
    const Righe_cliente r = Righe_dati_clifor(t, cliente);
    LB_D_RAGIONE->setText(r.ragione);
    LB_D_INDIRIZZO->setText(r.indirizzo);
    LB_D_TELEFONI->setText(r.telefoni);
    PN_D_INDICEPA->clear();
    if (cliente) {
        // The e-invoice recipient code; none given: private Italian or foreign.
        const QString iso = t.FieldNum("CODISO") > 0 ? t.GetTrimString("CODISO").toUpper() : QString();
        QString indice = t.FieldNum("INDICEPA") > 0 ? t.GetTrimString("INDICEPA") : QString();
        if (indice.isEmpty())
            indice = iso.isEmpty() || iso == u"IT" ? QStringLiteral("0000000") : QStringLiteral("XXXXXXX");
        PN_D_INDICEPA->setText(indice);
    }
    // The account is stored twice on purpose. Leggi_testata later copies the boxes into testata,
    // and m_mmcc_applicato with m_ssss_applicato still tell which account was really applied.
    m.testata.mmcc = m_mmcc_applicato = mmcc;
    m.testata.ssss = m_ssss_applicato = ssss;
    ED_CLIFOR->setText(t.GetTrimString("RAG_SOC"));
    // The upper-case copy is what ED_CLIFOR is compared with when it is left, so a name that was
    // not changed starts no new search.
    m_nome_clifor = ED_CLIFOR->text().toUpper();
    // The addresses the F11 copy goes to.
    Email.Indirizzi(t, cliente);
    if (!interattivo)
        return true;
    // A false here means that the form has been reset, so the focus set by the reset must not be
    // moved again.
    if (cliente && !Condizioni_cliente(t))
        return false;
    if (PN_CLIENTE->isEnabled())
        ED_CLIFOR->setFocus();
    return true;
}

// The checks and, on a new document, the defaults of a customer chosen by
// hand; false when the form was reset.
bool TFM_GESDDT::Condizioni_cliente(Tabella &t)
{
    Documento_trasporto &m = *m_doc;
    // The record number is kept because the checks and lookups below may move the customers'
    // table. Each later t.Go(record) brings it back before the customer's fields are read again.
    const uint32_t record = t.RecNo();
    const auto testo = [&t](const char *nome) { return t.FieldNum(nome) > 0 ? t.GetTrimString(nome) : QString(); };
    const QString piva = testo("COD_PARTIV"), cf = testo("COD_FISCAL").toUpper();
    const QString nazione = testo("CODISO").toUpper();
    if (piva.isEmpty() && cf.isEmpty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Cliente senza Patita IVA e Codice Fiscale."));
    } else if (nazione.isEmpty() || nazione == u"IT") {
        // The check digits are verified for Italian customers and for those without a country
        // code. The results are not used, so a wrong number does not stop the document.
        if (!piva.isEmpty())
            Controllo_piva_cf(piva, true);
        if (!cf.isEmpty())
            Controllo_piva_cf(cf, true);
    }
    const QString lettera = t.FieldNum("DIC_INTENT") > 0 ? t.GetString("DIC_INTENT") : QString();
    // One text field holds two values: the first 24 characters are the protocol, the next is
    // skipped, and the ten from position 25 are the date as dd.MM.yyyy. It is read untrimmed,
    // since blanks removed in front would shift both. A date that cannot be read empties the date
    // box.
    ED_DICINT->setText(lettera.left(24).trimmed());
    const QDate ricevuta = QDate::fromString(lettera.mid(25, 10).trimmed(), QStringLiteral("dd.MM.yyyy"));
    ME_DICINT->setDate(ricevuta.isValid() ? ricevuta : QDate());
    ED_ESEIVA->setText(testo("ESE_IVA").toUpper());
    Descrizione_esenzione();
    // A stored document keeps the prices, terms and addresses it was saved with. Up to here only
    // the exemption and the declaration of intent were taken from the new customer.
    if (Caricato)
        return true;
    const int listino = t.GetInteger("LISTINO");
    {
        // The lines follow the new list last, once the checks have passed.
        const QSignalBlocker fermo(CB_LISTINO);
        // List numbers run from 1 to 30 and the index from 0: list 3 selects entry 2. A customer
        // without a valid list gets the first one.
        CB_LISTINO->setCurrentIndex(listino >= 1 && listino <= 30 ? listino - 1 : 0);
    }
    Valore_o_vuoto(AE_SCONTO1, t.GetDouble("SCONTO_1"));
    Valore_o_vuoto(AE_SCONTO2, t.GetDouble("SCONTO_2"));
    CB_PORTO->setCurrentText(testo("SPEDIZIONE"));
    // The customer's own address: no other destination chosen.
    m.testata.record_destinazione = 0;
    ED_DESTINATAR->setText(testo("DESTI_CONS"));
    ED_CONS_INDIR->setText(testo("INDIR_CONS"));
    ED_CONS_LOCAL->setText(testo("CAPLO_CONS"));
    // With the three delivery fields empty, the goods go to the customer's own address, and the
    // document says so with "IDEM".
    if (ED_DESTINATAR->text().isEmpty() && ED_CONS_INDIR->text().isEmpty() && ED_CONS_LOCAL->text().isEmpty())
        ED_DESTINATAR->setText(QStringLiteral("IDEM"));
    // Payment terms: the customer's, else the warehouse's default; no list.
    Tabella &mag = m.Tabella_di(QStringLiteral("TAB_MAG"));
    mag.Refresh();
    mag.GoTop();
    Tabella &cp = m.Tabella_di(QStringLiteral("CONDPAG"));
    cp.Refresh();
    int pagamento = t.GetInteger("COD_PAG");
    if (!Record_valido(cp, pagamento))
        pagamento = mag.Eof() ? 0 : Campo_intero(mag, "CODPAGAME");
    if (Record_valido(cp, pagamento))
        AE_PAGAMENTO->setValue(pagamento);
    else
        AE_PAGAMENTO->clear();
    // The value was set by code, so the rules for leaving the field are run by hand: they show the
    // description, take the discount of the terms and decide on the down payment.
    Uscita_campo(AE_PAGAMENTO);
    // Agent (any, no list) and its commission.
    Tabella &ag = m.Tabella_di(QStringLiteral("AGENTI"));
    ag.Refresh();
    const int agente = t.GetInteger("COD_AGE");
    if (Record_valido(ag, agente)) {
        AE_CODAGE->setValue(agente);
        Uscita_campo(AE_CODAGE);
        // The commission is the customer's own and is written after the agent's rules have run.
        // Without a valid agent it is cleared along with the name.
        AE_PROVAGE->setValue(t.GetDouble("PROV_AGENT"));
    } else {
        AE_CODAGE->clear();
        LB_D_AGENTE->clear();
        AE_PROVAGE->clear();
    }
    AE_CODVET->setValue(t.GetInteger("COD_VET"));
    Vettore().Applica(m.Tabella_di(QStringLiteral("VETTORI")), true);
    t.Go(record);
    // The privacy consent, when the warehouse settings ask for it (a warning only).
    if (!mag.Eof() && Campo_intero(mag, "SMORZAMEN") == 1 && Campo_maiuscolo(t, "DATITRATTA") != u"S")
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Cliente con Trattamento Dati per la Privacy non specificato."));
    // Overdue payments are checked only when the causal gives an issued document. When the check
    // refuses, it has already reset the form, so nothing below may write to the fields.
    if (m.testata.stato == u"E" && !Controllo_scaduto())
        return false;
    t.Go(record);
    mag.GoTop();
    if (!mag.Eof() && Campo_maiuscolo(mag, "NOTECLIFAT").contains(u'X'))
        Informazioni_cliente_fornitore(t, int(record), true, false);
    CB_LISTINOChange();
    t.Go(record);
    return true;
}

// A customer whose oldest unpaid document is overdue beyond GGAOLFATDAINC
// days needs the administrator password for a new document.
bool TFM_GESDDT::Controllo_scaduto()
{
    Documento_trasporto &m = *m_doc;
    Tabella &c = m.Tabella_di(QStringLiteral("CLIENTI"));
    Tabella &mag = m.Tabella_di(QStringLiteral("TAB_MAG"));
    mag.GoTop();
    const uint32_t record = c.RecNo();
    Avanzamento_barra avanzamento(SB_INFO);
    const Esito_fido fido =
        Controllo_fido_cliente({.clienti = &c,
                                .record = int(record),
                                .anno_lavoro = Sessione_corrente().Anno_lavoro,
                                .giorni_tolleranza = Campo_intero(mag, "GGRIBA"),
                                .massimo_aperte = Campo_intero(mag, "NUMDOCAPE"),
                                .data_riferimento = ME_DATA->date().toString(QStringLiteral("dd.MM.yyyy")),
                                .modo = Campo_maiuscolo(mag, "SCADUTO"),
                                .fonte_saldo = m_saldo_ec,
                                .mostra_saldo = !m_solo_scadenze,
                                .avanzamento = &avanzamento});
    // The credit check works on the customers' table and may leave it on another record. The
    // callers go on reading this customer, so the position is put back.
    c.Go(record);
    // The label is optional: without one the text already shown is kept.
    if (fido.etichetta)
        LB_D_SCADUTO->setText(*fido.etichetta);
    LB_D_OLDFATDAINC->setText(fido.testo);
    if (Password_cliente_scaduto(fido.giorni, m_giorni_scaduto, fido.testo))
        return true;
    // Without the password the whole form is cleared, not just the customer. The false travels
    // back through Condizioni_cliente and Dati_CliFor, which stop there.
    Azzera_variabili(true);
    return false;
}

// Holds the rules that run when a header field is left, one block for each field. Other methods
// call it directly after they set a field by code or from a list. A value that is not found
// usually opens the matching lookup, so the blocks return early when nothing has changed, or every
// pass through a field would open one.
void TFM_GESDDT::Uscita_campo(QWidget *w)
{
    Documento_trasporto &m = *m_doc;
    if (w == ME_DATA && ME_DATA->date().isValid() && !Data_nel_periodo(ME_DATA))
        return;
    if (w == AE_CODCAUSA) {
        const int c = int(AE_CODCAUSA->value());
        // The early return matters here more than elsewhere: on a new document Dati_causale clears
        // the form, so passing over an unchanged causal would throw away what was typed. A code of
        // 0 goes on and opens the list.
        if (c != 0 && c == m.causale.codice)
            return;
        QString descrizione;
        const int r = Cerca_causale(c, descrizione, false, &m.Tabella_di(QStringLiteral("CAUSAMAG")),
                                    Filtro_causali_ddt, Filtro_causali_ddt_sql);
        if (r > 0 && !descrizione.trimmed().isEmpty())
            Dati_causale(r);
        else
            BTR_CAUSALEClick();
    }
    if (Uscita_numero_conto(w, QStringLiteral("BOLLE")))
        return;
    if (w == AE_SSSS) {
        const int g = int(AE_MMCC->value()), s = int(AE_SSSS->value());
        // It reacts when just one of the two numbers is given, or when they differ from the party
        // in the header. An account of 12 with no second number opens the list; both boxes at 0 on
        // an empty form do nothing.
        if ((s < 1 && g > 0) || (s > 0 && g < 1) || g != m.testata.mmcc || s != m.testata.ssss) {
            // An account not on file opens the list.
            Tabella &t =
                m.Tabella_di(m.causale.cli_for != u"F" ? QStringLiteral("CLIENTI") : QStringLiteral("FORNITOR"));
            t.Refresh();
            t.SetOrder(1);
            if (g > 0 && s > 0 && t.Seek(Numero_con_spazi(g, 4) + Numero_con_spazi(s, 4)))
                Dati_CliFor(true);
            else
                BTR_CLIENTE->click();
        }
        return;
    }
    if (w == ED_CLIFOR) {
        const QString nome = ED_CLIFOR->text().trimmed().toUpper();
        // An empty name never counts as unchanged, so leaving it empty opens the list.
        if (!nome.isEmpty() && nome == m_nome_clifor)
            return;
        Tabella &t = m.Tabella_di(m.causale.cli_for != u"F" ? QStringLiteral("CLIENTI") : QStringLiteral("FORNITOR"));
        int mmcc = 0, ssss = 0;
        if (!nome.isEmpty() && m.causale.codice > 0 && Trova_ragione_sociale(t, nome, mmcc, ssss) > 0) {
            AE_MMCC->setValue(mmcc);
            AE_SSSS->setValue(ssss);
            Dati_CliFor(true);
        } else {
            BTR_CLIENTE->click();
        }
        return;
    }
    if (w == AE_PAGAMENTO) {
        const int c = std::max(0, int(AE_PAGAMENTO->value()));
        // The same terms again leave the down payment typed.
        if (c == m_codice_pagamento && (c != 0 || m.testata.stato == u"N"))
            return;
        // The remembered code is dropped before the search, so terms that are not found do not
        // count as applied.
        m_codice_pagamento = 0;
        Tabella &cp = m.Tabella_di(QStringLiteral("CONDPAG"));
        cp.Refresh();
        LB_D_PAGAMENTO->clear();
        if (c <= 0) {
            AE_SCONTOPAG->clear();
            AE_ACCONTO->clear();
            AE_ACCONTO->setEnabled(true);
            return;
        }
        // The code is a record number, checked against the count before the table is moved to it.
        // The comma operator puts Go before the test for a deleted record, which counts as missing
        // and opens the list.
        if (uint32_t(c) > cp.RecCount() || (cp.Go(uint32_t(c)), cp.IsDeleted())) {
            BTR_PAGAMENTO->click();
            return;
        }
        m_codice_pagamento = c;
        LB_D_PAGAMENTO->setText(cp.GetTrimString("PAGAMENTO"));
        if (cp.GetDouble("SCONTO") != 0)
            AE_SCONTOPAG->setValue(cp.GetDouble("SCONTO"));
        else
            AE_SCONTOPAG->clear();
        const bool contanti = Rate_contanti(cp, false) || Rate_contanti(cp, true);
        AE_ACCONTO->clear();
        // A down payment makes sense when something is left to pay later, so terms with cash
        // instalments disable it, and so does a document in state N.
        AE_ACCONTO->setEnabled(!contanti && QStringLiteral("IEF").contains(m.testata.stato));
        return;
    }
    if (w == AE_CODAGE) {
        const int c = int(AE_CODAGE->value());
        Tabella &a = m.Tabella_di(QStringLiteral("AGENTI"));
        a.Refresh();
        LB_D_AGENTE->clear();
        // A valid agent shows its name and a wrong number opens the list. A 0 only clears the
        // name, as a document may have no agent.
        if (c > 0 && uint32_t(c) <= a.RecCount() && (a.Go(uint32_t(c)), !a.IsDeleted()))
            LB_D_AGENTE->setText(a.GetTrimString("NOMINATIVO"));
        else if (c > 0)
            BTR_AGENTE->click();
        return;
    }
    if (w == AE_CODVET) {
        if (!Vettore().Applica(m.Tabella_di(QStringLiteral("VETTORI")), !Caricato))
            BTR_VETTOREClick();
        return;
    }
    if (w == AE_COMMESSA) {
        const int c = int(AE_COMMESSA->value());
        if (c == Codice_commessa)
            return;
        QString descrizione;
        int trovata = 0;
        const bool trovato = c != 0 && Cerca_commessa(c, descrizione, trovata, false, nullptr) > 0;
        Codice_commessa = trovato ? c : 0;
        if (c != 0 && !trovato)
            BTR_COMMESSAClick();
        return;
    }
    if (w == ED_ESEIVA) {
        if (!Descrizione_esenzione())
            BTR_ESEIVAClick();
        return;
    }
    if (w == ED_CFIDELITY) {
        Carta_fedelta();
        return;
    }
    if (w == AE_NCARD) {
        Testata_ddt &t = m.testata;
        t.ncard = int(AE_NCARD->value());
        // The card's record is dropped first and set again only if the card passes the checks, so
        // a refused card never stays linked to the document.
        t.record_carta = 0;
        if (t.ncard > 0 && m.causale.card) {
            const uint32_t r =
                Seleziona_carta_fedelta(t.mmcc, t.ssss, t.ncard, false, &m.Tabella_di(QStringLiteral("CLICARD")), true);
            if (Carta_utilizzabile(r, false))
                t.record_carta = r;
            else if (!m_leggendo_testata)
                BTR_NCARDClick();
        }
    }
}

// The same filter is written twice, here as a table expression and below as SQL, because
// Cerca_causale takes both. A condition changed in one has to be changed in the other: kind B,
// customer or supplier, CONTA_BL from 1 to 5, CONTA_DC up to 30.
const QString TFM_GESDDT::Filtro_causali_ddt = QStringLiteral(
    "UPPER(TIPO) $ \"B\" .AND. UPPER(CLI_FOR) $ \"CF\" .AND. CONTA_BL>=1 .AND. CONTA_BL<=5 .AND. CONTA_DC<=30");
const QString TFM_GESDDT::Filtro_causali_ddt_sql =
    QStringLiteral("(UPPER(TIPO)='B') AND (UPPER(CLI_FOR)='C' OR UPPER(CLI_FOR)='F') AND CONTA_BL>=1 AND "
                   "CONTA_BL<=5 AND CONTA_DC<=30");

void TFM_GESDDT::BTR_CAUSALEClick()
{
    if (Caricato)
        return;
    QString descrizione;
    const int r = Cerca_causale(0, descrizione, true, &m_doc->Tabella_di(QStringLiteral("CAUSAMAG")),
                                Filtro_causali_ddt, Filtro_causali_ddt_sql);
    if (r > 0) {
        Dati_causale(r);
        return;
    }
    // With no causal chosen the code goes back to 0, so typing the previous number again is seen
    // as a change and applied.
    m_doc->causale.codice = 0;
    AE_CODCAUSA->clear();
    PN_D_CAUSALE->clear();
    AE_CODCAUSA->setFocus();
}

void TFM_GESDDT::BTR_COMMESSAClick()
{
    if (!AE_COMMESSA->isEnabled())
        return;
    QString descrizione;
    int trovata = 0;
    if (Cerca_commessa(int(AE_COMMESSA->value()), descrizione, trovata, true, nullptr) > 0) {
        Codice_commessa = trovata;
        AE_COMMESSA->setValue(trovata);
    } else {
        Codice_commessa = 0;
        AE_COMMESSA->clear();
    }
    AE_COMMESSA->setFocus();
}

void TFM_GESDDT::BTR_DESTIClick()
{
    if (!ED_DESTINATAR->isEnabled() || !BTR_DESTI->isEnabled())
        return;
    Tabella &destini = m_doc->Tabella_di(QStringLiteral("CLIDESTI"));
    const int r = Cerca_destinazione(
        {.mmcc = m_doc->testata.mmcc, .ssss = m_doc->testata.ssss, .lista = true, .tabella = &destini});
    // Closing the list without a choice is not neutral: d is then empty, so the destination, its
    // address and the contact are cleared and the linked record becomes 0.
    const Righe_destinazione d = r > 0 ? Righe_dati_destinazione(destini) : Righe_destinazione{};
    m_doc->testata.record_destinazione = uint32_t(std::max(r, 0));
    ED_DESTINATAR->setText(d.destinatario);
    ED_CONS_INDIR->setText(d.indirizzo);
    ED_CONS_LOCAL->setText(d.localita);
    ED_REFERENTE->setText(d.referente);
    ED_DESTINATAR->setFocus();
}

// Gathers the carrier's eight controls in the order of the structure's members, so that the shared
// carrier code can fill them. It is built at each call and holds pointers, not values.
Controlli_vettore TFM_GESDDT::Vettore() const
{
    return {AE_CODVET, ED_VETTORE, ED_VET_INDIR, ED_VET_LOCAL, ED_VET_PROVI, ED_VET_CAP, ME_DATARITIRO, ED_ORARITIRO};
}

void TFM_GESDDT::BTR_VETTOREClick()
{
    Tabella &v = m_doc->Tabella_di(QStringLiteral("VETTORI"));
    QString nome;
    int trovato = 0;
    const int r = Cerca_vettore(int(AE_CODVET->value()), nome, trovato, true, &v, true);
    AE_CODVET->setValue(r > 0 ? r : 0);
    Vettore().Applica(v, !Caricato);
    AE_CODVET->setFocus();
}

bool TFM_GESDDT::Descrizione_esenzione()
{
    const QString codice = ED_ESEIVA->text().trimmed().toUpper();
    LB_D_ESEIVA->clear();
    // The code the save compares the field with: the one found, if any.
    m_doc->testata.esenzione_vista = QString();
    // An empty code is valid and means no exemption. False is kept for a code that was typed and
    // not found, on which Uscita_campo opens the list. In that case esenzione_vista stays empty.
    if (codice.isEmpty())
        return true;
    Codice_cercato esenzione = Esenzione_cercata(codice, false);
    if (Cerca_codice_iva(esenzione) <= 0)
        return false;
    LB_D_ESEIVA->setText(esenzione.descrizione);
    m_doc->testata.esenzione_vista = codice;
    return true;
}

void TFM_GESDDT::BTR_ESEIVAClick()
{
    Scegli_esenzione(LB_D_ESEIVA);
    // Descrizione_esenzione is called for its effect on esenzione_vista, but it also rewrites the
    // label. The text that came with the choice is therefore saved and put back.
    const QString descrizione = LB_D_ESEIVA->text();
    Descrizione_esenzione();
    LB_D_ESEIVA->setText(descrizione);
}

// Issued by the document's date, and with credit left unless it is the
// card the stored document already used.
bool TFM_GESDDT::Carta_utilizzabile(uint32_t record, bool messaggi)
{
    if (record == 0)
        return false;
    Tabella &cc = m_doc->Tabella_di(QStringLiteral("CLICARD"));
    // The table is left on this card, and BTR_NCARDClick relies on it when it reads NUMERO
    // afterwards.
    cc.Go(record);
    const QDate emessa = cc.GetDate("DATAEMI");
    // A document of the same day as the card's issue is accepted: issued on 10 May, the card is
    // refused for 9 May and taken for 10 May. If either date is missing the comparison is skipped.
    if (emessa.isValid() && ME_DATA->date().isValid() && ME_DATA->date() < emessa) {
        if (messaggi)
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nCARD non selezionabile.\n\nData documento inferiore "
                                            "alla data di emissione carta."));
        return false;
    }
    // The credit on the card may have been used up by this very document, so the card it was
    // loaded with is accepted even with nothing left.
    if ((Caricato && record == m_carta_caricata) || Residuo_carta(cc) > 0)
        return true;
    if (messaggi)
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nCARD non selezionabile.\n\nResiduo non disponibile."));
    return false;
}

void TFM_GESDDT::BTR_NCARDClick()
{
    if (!AE_NCARD->isEnabled())
        return;
    Testata_ddt &t = m_doc->testata;
    Tabella &cc = m_doc->Tabella_di(QStringLiteral("CLICARD"));
    const uint32_t r = Seleziona_carta_fedelta(t.mmcc, t.ssss, int(AE_NCARD->value()), true, &cc, true);
    const bool presa = Carta_utilizzabile(r, true);
    // Number and record change together: a refused or cancelled choice sets both to 0 and empties
    // the box.
    t.record_carta = presa ? r : 0;
    t.ncard = presa ? cc.GetInteger("NUMERO") : 0;
    if (presa)
        AE_NCARD->setValue(t.ncard);
    else
        AE_NCARD->clear();
    AE_NCARD->setFocus();
}

// The card read names the customer: applied when it is another one.
void TFM_GESDDT::Carta_fedelta()
{
    Documento_trasporto &m = *m_doc;
    Tabella &clienti = m.Tabella_di(QStringLiteral("CLIENTI"));
    int mmcc = 0, ssss = 0;
    const Carta_letta letta = Leggi_carta_fedelta(ED_CFIDELITY, m.Tabella_di(QStringLiteral("CLICARD")), clienti,
                                                  clienti.RecNo(), mmcc, ssss);
    // A refused card ends the method and leaves the focus alone. A card of another customer
    // applies that customer, an empty reading with no party yet goes to the account box, and the
    // remaining cases go on to the order reference.
    if (letta == Carta_letta::rifiutata)
        return;
    if (letta == Carta_letta::trovata && (mmcc != m.testata.mmcc || ssss != m.testata.ssss)) {
        AE_MMCC->setValue(mmcc);
        AE_SSSS->setValue(ssss);
        Dati_CliFor(true);
        return;
    }
    if (letta == Carta_letta::vuota && (m.testata.mmcc < 1 || m.testata.ssss < 1)) {
        AE_MMCC->setFocus();
        return;
    }
    // The field's page is brought to the front first, because a field on a hidden page cannot take
    // the focus.
    dxTE_DOCUMENTO->setCurrentPage(ED_RIFEORD->parentWidget());
    ED_RIFEORD->setFocus();
}

// Handles the form's keys before the base class sees them; true means that the key has been used.
// The order counts: the orders page and the card reader come first, then the function keys, and
// Enter last.
bool TFM_GESDDT::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    if (Tasti_ordini(w, e))
        return true;
    if (Tasto_carta(e, ED_CFIDELITY))
        return true;
    // F12, F6 and F8 work while the focus is in the line grid or in one of its editors. The
    // methods they call test their own conditions, and the key is consumed even if they do
    // nothing.
    if (e->key() == Qt::Key_F12 && e->modifiers() == Qt::NoModifier && (DBG_BOL == w || DBG_BOL->isAncestorOf(w))) {
        TB_OFFERTEClick();
        return true;
    }
    // F11 saves and mails from any page, the button hidden or not: the save
    // applies its own refusals.
    if (e->key() == Qt::Key_F11 && e->modifiers() == Qt::NoModifier) {
        // TB_CONF is disabled during a save, so pressing F11 again cannot start a second one. An
        // open cell editor blocks it too, since its value is not in the line yet.
        if (TB_TASTI->isEnabled() && TB_CONF->isEnabled() && !Pagina_laterale && !DBG_BOL->editorOpen())
            Esegui_salva([this] { TB_CONFClick(true); });
        return true;
    }
    if (e->key() == Qt::Key_F6 && e->modifiers() == Qt::NoModifier && (DBG_BOL == w || DBG_BOL->isAncestorOf(w))) {
        TB_GRUPPIClick();
        return true;
    }
    if (e->key() == Qt::Key_Escape && (DTL_GRUPPI == w || DTL_GRUPPI->isAncestorOf(w))) {
        PC_DOCUMENTO->userChange(PC_DOCUMENTO->indexOf(TS_CORPO));
        return true;
    }
    if (e->key() == Qt::Key_F8 && e->modifiers() == Qt::NoModifier && (DBG_BOL == w || DBG_BOL->isAncestorOf(w))) {
        TB_COSTIClick();
        return true;
    }
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier)
        if (QWidget *dopo = Campo_dopo_invio(w); dopo && dopo->isEnabled()) {
            // The two flags are cleared so that leaving w counts as an ordinary exit and its rules
            // run. The loop then opens the inner page that holds the target, which may be a
            // different one from the page of w.
            Salta_uscita = false;
            Uscita_gestita = false;
            for (int i = 0; i < dxTE_DOCUMENTO->count(); ++i)
                if (dxTE_DOCUMENTO->widget(i)->isAncestorOf(dopo))
                    dxTE_DOCUMENTO->setCurrentIndex(i);
            dopo->setFocus(); // leaving w runs its rules
            return true;
        }
    return DocumentForm::inputKeyDown(w, e);
}

// Where Enter goes from the header fields that do not pass to the next in
// tab order; null for the others.
QWidget *TFM_GESDDT::Campo_dopo_invio(QWidget *w) const
{
    if (w == AE_CODCAUSA)
        return PN_CLIENTE->isEnabled() ? static_cast<QWidget *>(AE_MMCC) : ED_RIFEORD;
    if (w == ED_CLIFOR || w == ED_ORD_COM)
        return ED_RIFEORD;
    // From the notes Enter goes to the recipient only when the down payment is disabled. When it
    // is enabled, the ordinary order applies and the jump happens from the down payment itself.
    if (w == AE_ACCONTO || (w == ED_NOTE && !AE_ACCONTO->isEnabled()))
        return ED_DESTINATAR;
    if (w == ED_REFERENTE)
        return AE_CODVET;
    if (w == ED_ORARITIRO)
        return ED_NOTECAU1;
    if (w == Email.ED_EMAIL[4])
        return Email.ED_EMAIL_PEC;
    if (w == Email.ED_CORATT)
        return Email.ED_EMAIL[0];
    return nullptr;
}

// Copies the controls into the header object. It has to run before anything that reads
// m_doc->testata as the user sees it: the save, the totals and the choice of a quote.
void TFM_GESDDT::Leggi_testata()
{
    Testata_ddt &t = m_doc->testata;
    // Number, date and causal identify a stored document, so they are read from the controls only
    // for a new one.
    if (!Caricato) {
        t.numero = int(AE_NUMERO->value());
        t.data = ME_DATA->date();
        t.data_digitata = ME_DATA->dateText();
    }
    const int mmcc = int(AE_MMCC->value()), ssss = int(AE_SSSS->value());
    // An account typed and never applied is not the document's party.
    t.conto_non_applicato = mmcc > 0 && ssss > 0 && (mmcc != m_mmcc_applicato || ssss != m_ssss_applicato);
    // The header now takes the typed account, applied or not. With 12/345 applied and 12/346
    // typed, testata holds 12/346 and conto_non_applicato is true, which is how the difference is
    // still known later.
    t.mmcc = mmcc;
    t.ssss = ssss;
    if (!Caricato)
        t.causale = int(AE_CODCAUSA->value()); // a causal typed and never applied is refused
    t.sigla = ED_SIGLA->text().trimmed();
    t.commessa = Codice_commessa;
    // A disabled deposit box may still show an entry, so its value counts as 0: the causal does
    // not move stock on that side.
    t.depentrata = CB_DEPENTRATA->isEnabled() ? CB_DEPENTRATA->currentIndex() : 0;
    t.depuscita = CB_DEPUSCITA->isEnabled() ? CB_DEPUSCITA->currentIndex() : 0;
    t.pagamento = int(AE_PAGAMENTO->value());
    Leggi_dati_documento(t);
    t.sconto1 = AE_SCONTO1->value();
    t.sconto2 = AE_SCONTO2->value();
    t.scontopag = AE_SCONTOPAG->value();
    t.acconto = AE_ACCONTO->value();
    Leggi_trasporto(t);
    t.consegna = CB_CONSEGNA->currentText();
    t.aspetto = CB_ASPETTO->currentText().trimmed();
    t.porto = CB_PORTO->currentText();
    t.codvet = int(AE_CODVET->value());
    t.vettore = ED_VETTORE->text().trimmed();
    t.vet_indir = ED_VET_INDIR->text().trimmed();
    t.vet_local = ED_VET_LOCAL->text().trimmed();
    t.vet_provi = ED_VET_PROVI->text().trimmed();
    t.vet_cap = ED_VET_CAP->text().trimmed();
    t.dataritiro = ME_DATARITIRO->date();
    t.oraritiro = ED_ORARITIRO->text().trimmed();
    Leggi_altri_dati(Altri_dati_di(t));
    // The rules for leaving the card field are run when the number typed is not the one in the
    // header, or when a number has no record behind it. The flag around the call keeps them from
    // opening the list.
    if (int(AE_NCARD->value()) != t.ncard || (t.ncard > 0 && t.record_carta == 0)) {
        m_leggendo_testata = true;
        Uscita_campo(AE_NCARD);
        m_leggendo_testata = false;
    }
}

// The opposite of Leggi_testata: it writes a loaded header to the controls. The account boxes are
// filled before Dati_CliFor, which reads them, and the remaining fields after it, so the stored
// values win over those the party's record supplies.
void TFM_GESDDT::Mostra_testata()
{
    const Testata_ddt &t = m_doc->testata;
    AE_NUMERO->setValue(t.numero);
    ME_DATA->setDate(t.data);
    AE_CODCAUSA->setValue(t.causale);
    PN_D_CAUSALE->setText(m_doc->causale.descrizione);
    AE_MMCC->setValue(t.mmcc);
    AE_SSSS->setValue(t.ssss);
    if (!Dati_CliFor(false))
        Mostra_messaggio(m_doc->causale.cli_for == u"F" ? QStringLiteral("ATTENZIONE ! Fornitore inesistente")
                                                        : QStringLiteral("ATTENZIONE ! Cliente inesistente"));
    ED_SIGLA->setText(t.sigla);
    AE_COMMESSA->setValue(t.commessa);
    Codice_commessa = t.commessa;
    CB_DEPENTRATA->setCurrentIndex(t.depentrata);
    CB_DEPUSCITA->setCurrentIndex(t.depuscita);
    ED_RIFEORD->setText(t.rifeord);
    AE_PAGAMENTO->setValue(t.pagamento);
    // Listino_applicato holds an index, so list 4 is stored as 3. It is set before the combo
    // because changing the index fires CB_LISTINOChange, which has to find the list already marked
    // as applied.
    Listino_applicato = t.listino - 1; // a stored document keeps its prices
    CB_LISTINO->setCurrentIndex(t.listino - 1);
    Valore_o_vuoto(AE_SCONTO1, t.sconto1);
    Valore_o_vuoto(AE_SCONTO2, t.sconto2);
    Valore_o_vuoto(AE_SCONTOPAG, t.scontopag);
    Valore_o_vuoto(AE_ACCONTO, t.acconto);
    Valore_o_vuoto(AE_CODAGE, t.codage);
    AE_PROVAGE->setValue(t.provage);
    ED_ESEIVA->setText(t.eseiva);
    Descrizione_esenzione();
    ED_DICINT->setText(t.dicint_protocollo);
    ME_DICINT->setDate(t.dicint_data);
    AE_NCARD->setValue(t.ncard);
    ED_NOTE->setText(t.note);
    ED_REFERENTE->setText(t.referente);
    ED_DESTINATAR->setText(t.destinatar);
    ED_CONS_INDIR->setText(t.cons_indir);
    ED_CONS_LOCAL->setText(t.cons_local);
    // findText gives -1 for a text that is not in the list, and the maximum turns it into 0, the
    // empty entry.
    CB_CONSEGNA->setCurrentIndex(std::max(0, CB_CONSEGNA->findText(t.consegna)));
    ED_CAUSALE->setText(t.causale_trasporto);
    ME_DATAINIZIO->setDate(t.datainizio);
    ED_ORAINIZIO->setText(t.orainizio);
    CB_ASPETTO->setCurrentText(t.aspetto);
    AE_COLLI->setValue(t.colli);
    CB_PORTO->setCurrentIndex(std::max(0, CB_PORTO->findText(t.porto)));
    AE_PESO->setValue(t.peso);
    AE_CODVET->setValue(t.codvet);
    ED_VETTORE->setText(t.vettore);
    ED_VET_INDIR->setText(t.vet_indir);
    ED_VET_LOCAL->setText(t.vet_local);
    ED_VET_PROVI->setText(t.vet_provi);
    ED_VET_CAP->setText(t.vet_cap);
    ME_DATARITIRO->setDate(t.dataritiro);
    ED_ORARITIRO->setText(t.oraritiro);
    Mostra_altri_dati(t);
    Tabella &cp = m_doc->Tabella_di(QStringLiteral("CONDPAG"));
    // The stored terms are marked as already applied. Without this, passing through the payment
    // field would run its rules and clear the down payment saved with the document.
    m_codice_pagamento = std::max(0, t.pagamento);
    LB_D_PAGAMENTO->setText(t.pagamento > 0 && uint32_t(t.pagamento) <= cp.RecCount()
                                ? (cp.Go(uint32_t(t.pagamento)), cp.GetTrimString("PAGAMENTO"))
                                : QString());
    Mostra_stato();
}

bool TFM_GESDDT::Carica_dati(uint32_t record)
{
    // Whatever was on screen is dropped without question.
    Azzera_variabili(true);
    SB_INFO->setPanelText(0, QStringLiteral(" Caricamento documento in corso ..."));
    SB_INFO->setPanelText(1, QString());
    // No command while the document comes in; given back at the end (the
    // reset of a refused load gives them back too).
    for (QWidget *w : std::initializer_list<QWidget *>{TB_TASTI, TB_CONF, TB_EMAIL})
        w->setEnabled(false);
    ui::BusyCursor attesa;
    DBG_BOL->attachTable(nullptr);
    // The grid was detached just above because the load refills the buffer. A refused load ends in
    // a complete reset, so the form is left as a new document and not half filled.
    if (!m_doc->Carica_record(record)) {
        Azzera_variabili(true);
        return false;
    }
    // Caricato has to be true before Dati_causale runs: with false that method would clear the
    // form and propose the defaults of a new document over the one just loaded.
    Caricato = true;
    // The card already used by the document is remembered, so that Carta_utilizzabile accepts it
    // again even when its credit is gone.
    m_carta_caricata = m_doc->testata.record_carta;
    Dati_causale(m_doc->causale.codice);
    Mostra_testata();
    Codici_caricati(record);
    const bool sola_lettura = m_doc->Sola_lettura();
    AE_NUMERO->setEnabled(false);
    ME_DATA->setEnabled(false);
    AE_CODCAUSA->setEnabled(false);
    BTR_NUMERO->setVisible(false);
    BTR_CAUSALE->setVisible(false);
    // The party of a stored document can be changed only by an administrator, and not when the
    // document is read-only.
    PN_CLIENTE->setEnabled(Sessione_corrente().Amministratore && !sola_lettura);
    BTR_NEWCLI->setEnabled(false);
    // An invoiced document also has its payment terms and down payment locked.
    if (m_doc->testata.stato == u"F") {
        AE_PAGAMENTO->setEnabled(false);
        AE_ACCONTO->setEnabled(false);
        BTR_PAGAMENTO->setVisible(false);
    }
    Mostra_pulsanti();
    TB_RISTAMPA->setVisible(true);
    DBG_BOL->attachTable(&m_doc->Buffer());
    Testo_stato = QStringLiteral(" Modifica Documento n° ") + QString::number(m_doc->testata.numero) +
                  QStringLiteral(" del ") + m_doc->testata.data.toString(QStringLiteral("dd.MM.yyyy"));
    if (m_doc->Bloccato_altrove())
        Testo_stato += QStringLiteral(" (in uso da altro utente: sola lettura)");
    Stato_documento(Testo_stato);
    for (QWidget *w : std::initializer_list<QWidget *>{TB_TASTI, TB_CONF, TB_EMAIL})
        w->setEnabled(true);
    Aggiorna_totali();
    ED_RIFEORD->setFocus();
    return true;
}

// The payment terms, agent, job and destination of a loaded document as the
// tables have them now.
void TFM_GESDDT::Codici_caricati(uint32_t record)
{
    Documento_trasporto &m = *m_doc;
    Testata_ddt &t = m.testata;
    const bool cliente = m.causale.cli_for != u"F";
    if (cliente) {
        Tabella &cp = m.Tabella_di(QStringLiteral("CONDPAG"));
        cp.Refresh();
        if (t.pagamento > 0 && Record_valido(cp, t.pagamento)) {
            LB_D_PAGAMENTO->setText(cp.GetTrimString("PAGAMENTO"));
            Tabella &b = m.Tabella_di(QStringLiteral("BOLLE"));
            b.Go(record);
            const bool scissione = b.FieldNum("IVA17TER") > 0 && b.GetInteger("IVA17TER") == 1;
            const bool contanti = Rate_contanti(cp, false) || Rate_contanti(cp, true);
            // The down payment is cleared and locked in three cases: terms with cash instalments,
            // a state other than I, E or F, and a document stored with IVA17TER at 1. A code
            // missing from the table gives a warning instead, unless it is 0 or the state is N.
            if (contanti || !QStringLiteral("IEF").contains(t.stato) || scissione) {
                AE_ACCONTO->clear();
                AE_ACCONTO->setEnabled(false);
            } else {
                AE_ACCONTO->setEnabled(true);
            }
        } else {
            LB_D_PAGAMENTO->clear();
            if (t.pagamento != 0 && t.stato != u"N")
                Mostra_messaggio(QStringLiteral("ATTENZIONE ! Tipo di Pagamento inesistente"));
        }
    }
    Tabella &ag = m.Tabella_di(QStringLiteral("AGENTI"));
    ag.Refresh();
    if (t.codage > 0 && Record_valido(ag, t.codage)) {
        LB_D_AGENTE->setText(ag.GetTrimString("NOMINATIVO"));
    } else {
        LB_D_AGENTE->clear();
        if (!AE_CODAGE->text().trimmed().isEmpty())
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Agente inesistente"));
        // An agent no longer in the table is dropped from the header after the warning, while the
        // number typed in the box stays visible.
        t.codage = 0;
    }
    QString descrizione;
    int trovata = 0;
    if (t.commessa != 0 && Cerca_commessa(t.commessa, descrizione, trovata, false, nullptr) <= 0)
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Commessa inesistente"));
    // The record of the destination is found again from the delivery address shown in the form.
    // With no match the result becomes 0, meaning no linked destination, and a supplier's document
    // has none.
    t.record_destinazione =
        cliente ? uint32_t(std::max(0, Cerca_destinazione({.mmcc = t.mmcc,
                                                           .ssss = t.ssss,
                                                           .indirizzo = ED_CONS_INDIR->text(),
                                                           .tabella = &m.Tabella_di(QStringLiteral("CLIDESTI"))})))
                : 0;
}

// The buttons of a loaded document, by its state and the user's rights.
void TFM_GESDDT::Righe_aggiunte()
{
    // After the check that added them: the grid shows them, the cursor stays.
    QTimer::singleShot(0, this, [this] {
        // Row and column are read before the reload and used afterwards as plain numbers.
        const QModelIndex i = DBG_BOL->currentIndex();
        DBG_BOL->reload();
        DBG_BOL->goToRow(i.row(), i.column());
    });
}

void TFM_GESDDT::Mostra_pulsanti()
{
    Pulsanti_pagina(PC_DOCUMENTO->currentWidget());
    Mostra_pdf();
}

// The lines and the groups show no document command; the header shows them
// by the document's state and the user's rights.
void TFM_GESDDT::Pulsanti_pagina(QWidget *pagina)
{
    // "Gruppi" is there, by its caption, only from the lines.
    if (TS_GRUPPI && pagina != TS_GRUPPI)
        PC_DOCUMENTO->setTabText(PC_DOCUMENTO->indexOf(TS_GRUPPI),
                                 pagina == TS_CORPO ? QStringLiteral("Gruppi") : QString());
    if (pagina == TS_CORPO || pagina == TS_GRUPPI) {
        for (QWidget *b : std::initializer_list<QWidget *>{TB_CONF, TB_EMAIL, TB_ELIMINA, TB_PULIZIA, TB_PRELIEVO,
                                                           TB_TOTALE, TB_ABILITA, TB_RISTAMPA})
            b->setVisible(false);
        if (Email.TS_EMAIL)
            PC_DOCUMENTO->setPageVisible(Email.TS_EMAIL, false);
        return;
    }
    // The pages other than the header, the lines and the groups leave the buttons as they are.
    if (pagina != TS_DATI)
        return;
    // Invoiced, or held by another workstation: nothing to save or delete.
    const bool modificabile = !Caricato || !m_doc->Sola_lettura();
    // The user's bar on saving applies to stored documents, so a new one can still be saved with
    // Tag_salva at 1. TB_CONFClick makes the same test again, because F11 does not need the button
    // to be visible.
    const bool salva = modificabile && (!Caricato || Tag_salva != 1);
    TB_CONF->setVisible(salva);
    TB_EMAIL->setVisible(salva);
    TB_ELIMINA->setVisible(Caricato && modificabile && Tag_elimina != 1);
    // "Abilita" is offered when there is something to unlock, that is when at least one of the two
    // tags is 1, and never for a document held by another user.
    TB_ABILITA->setVisible(Caricato && !m_doc->Bloccato_altrove() && (Tag_salva == 1 || Tag_elimina == 1));
    TB_TOTALE->setVisible(true);
    TB_PULIZIA->setVisible(true);
    TB_PRELIEVO->setVisible(Lista_prelievo_opzione > 0);
    TB_RISTAMPA->setVisible(true);
    if (Email.TS_EMAIL)
        PC_DOCUMENTO->setPageVisible(Email.TS_EMAIL, true);
}

void TFM_GESDDT::TB_GRUPPIClick()
{
    if (PC_DOCUMENTO->currentWidget() == TS_CORPO && !DBG_BOL->editorOpen())
        PC_DOCUMENTO->userChange(PC_DOCUMENTO->indexOf(TS_GRUPPI));
}

void TFM_GESDDT::TB_COSTIClick()
{
    Documento_trasporto &m = *m_doc;
    // F8 too works only while the button is shown.
    if (!m.Aperto() || TB_COSTI->isHidden() || m.causale.cli_for == u"F" || m.Sola_lettura() || DBG_BOL->editorOpen())
        return;
    const QString stato = SB_INFO->panelText(0);
    SB_INFO->setPanelText(0, QStringLiteral(" Calcolo Costi in corso ..."));
    const int riga = DBG_BOL->currentIndex().row();
    // The grid and the line panel are cut off while Calcola_costi works on the lines they show,
    // and both come back before the totals are displayed.
    Pannello_riga_attivo = false;
    DBG_BOL->attachTable(nullptr);
    {
        ui::BusyCursor attesa;
        m.Calcola_costi();
    }
    Pannello_riga_attivo = true;
    DBG_BOL->attachTable(&m.Buffer());
    // Back on the line the command started from.
    if (riga >= 0 && DBG_BOL->rowCount() > 0)
        DBG_BOL->goToRow(std::min(riga, DBG_BOL->rowCount() - 1));
    SB_INFO->setPanelText(0, stato);
    Aggiorna_totali();
}

void TFM_GESDDT::Image11DblClick()
{
    if (m_doc->Aperto())
        m_doc->Disegna_lista_prelievo();
}

void TFM_GESDDT::Image3DblClick()
{
    if (m_doc->causale.codice > 0)
        m_doc->Disegna_modello();
}

void TFM_GESDDT::TB_ABILITAClick()
{
    // The tags are passed by address so that Abilita_modifiche can change them. Mostra_pulsanti
    // then shows the buttons by the new values, and "Abilita" is hidden after it because that
    // method may show it again.
    if (!Caricato || !Abilita_modifiche({&Tag_salva, &Tag_elimina}))
        return;
    Mostra_pulsanti();
    TB_ABILITA->setVisible(false);
}

void TFM_GESDDT::Aggiorna_totali()
{
    const Progressivi_righe &p = m_doc->progressivi;
    LB_D_VTOTALE->setText(importoDdt(p.merce).trimmed());
    LB_D_VSPESE->setText(importoDdt(p.spese).trimmed());
    LB_TMER->setText(QStringLiteral("Merce : ") + importoDdt(p.merce));
    // The sum is rounded to cents before it is formatted, so binary fractions left by the addition
    // do not reach the label: goods of 100,10 and expenses of 5,05 show 105,15.
    LB_TGEN->setText(QStringLiteral("Netto : ") + importoDdt(Arrotonda(2, p.merce + p.spese)));
    const auto quantita = [](double v) {
        return Formatta_picture(v, {.picture = QStringLiteral("@ZE 999.999.999.999,999"), .decimali = 3, .strip = true})
            .trimmed();
    };
    LB_D_VTOTQTA->setText(quantita(p.quantita));
    LB_D_MCUBI->setText(quantita(p.metri_cubi));
    LB_D_PCOLLI->setText(quantita(p.peso_colli));
    // The commission uses the agent and discounts now in the controls, so a change shows before
    // the header is read again.
    LB_D_TOTPRO->setText(
        importoDdt(Provvigione_progressivi(p, int(AE_CODAGE->value()), AE_SCONTO1->value(), AE_SCONTO2->value(),
                                           AE_SCONTOPAG->value(), AE_PROVAGE->value()))
            .trimmed());
}

// Shows or hides the optional columns by the settings, the causal and the customer. Leggi_opzioni
// calls it when the options are read, and Puo_entrare_corpo calls it again, because causal and
// customer are known only then. The colour, size and frame columns of the orders grid follow those
// of the lines.
void TFM_GESDDT::Colonne_righe()
{
    Documento_trasporto &m = *m_doc;
    Tabella &mag = m.Tabella_di(QStringLiteral("TAB_MAG"));
    mag.Refresh();
    mag.GoTop();
    const auto colonna = [this](const char *campo) {
        return DBG_BOL->columnByName(QStringLiteral("DBG_BOL") + QString::fromLatin1(campo));
    };
    ui::GridModel *g = DBG_BOL->gridModel();
    Tabella &dep = m.Tabella_di(QStringLiteral("TAB_DEP"));
    for (auto [campo, opzione, voci] :
         {std::tuple{"COLORE", "COLORI", "DESCOL"}, std::tuple{"TAGLIA", "TAGLIE", "DESTAG"}}) {
        const bool gestiti = !mag.Eof() && Campo_maiuscolo(mag, opzione) == u"S";
        g->columns()[size_t(colonna(campo))].pickItems = gestiti ? Voci_colori_taglie(dep, voci) : QStringList();
        DBG_BOL->setColumnVisible(colonna(campo), gestiti);
        DBG_ORD->setColumnVisible(DBG_ORD->columnByName(QStringLiteral("DBG_ORD") + QString::fromLatin1(campo)),
                                  gestiti);
    }
    DBG_BOL->setColumnVisible(colonna("TELAIO"), m.causale.tipi_riga.contains(u'M'));
    DBG_ORD->setColumnVisible(DBG_ORD->columnByName(QStringLiteral("DBG_ORDTELAIO")),
                              m.causale.tipi_riga.contains(u'M'));
    const bool imballi = m.Aperto() && m.Imballi_cliente();
    for (const char *campo : {"IMBVUO_1", "IMBVUO_D_1", "IMBVUO_2", "IMBVUO_D_2"})
        DBG_BOL->setColumnVisible(colonna(campo), imballi);
    // The two packaging quantities need packaging to be managed and their own option to be off.
    DBG_BOL->setColumnVisible(colonna("QTAIMBVUO1"), imballi && !m.opzioni.qta_imballo1);
    DBG_BOL->setColumnVisible(colonna("QTAIMBVUO2"), imballi && !m.opzioni.qta_imballo2);
}

// The five stock labels of the lines page: with deposits managed, the exit
// deposit as its box names it, then the others by their names.
void TFM_GESDDT::Titoli_depositi()
{
    Documento_trasporto &m = *m_doc;
    Tabella &mag = m.Tabella_di(QStringLiteral("TAB_MAG"));
    mag.Refresh();
    mag.GoTop();
    const bool depositi = !mag.Eof() && Campo_maiuscolo(mag, "DEPOSITI") == u"S";
    const int uscita = CB_DEPUSCITA->isEnabled() ? CB_DEPUSCITA->currentIndex() : 0;
    // The numbers start at 0, so without managed deposits the five labels come out empty and
    // m_depositi_pannello holds zeros, leaving nothing from the previous document.
    int numeri[5] = {};
    if (depositi)
        Ordine_depositi_pannello(uscita, numeri);
    Tabella &dep = m.Tabella_di(QStringLiteral("TAB_DEP"));
    dep.Refresh();
    dep.GoTop();
    for (int i = 0; i < 5; ++i) {
        const int d = numeri[i];
        QString titolo;
        // The exit deposit takes its name from the combo's text without the first two characters.
        // The others are read from the first record of TAB_DEP, where deposit 3 is in the field
        // DESC3.
        if (d > 0 && d == uscita)
            titolo = CB_DEPUSCITA->currentText().mid(2, 30).trimmed();
        else if (d > 0 && !dep.Eof())
            titolo = dep.GetTrimString(("DESC" + std::to_string(d)).c_str());
        LB_GIAATT[i]->setText(titolo);
        m_depositi_pannello[i] = d;
    }
}

// Decides whether the lines page may open, and prepares it. The boxes must match the party in the
// header: a number typed and not applied yet keeps the page closed, as an empty one does. On
// success it sets the buttons, the columns and the deposit titles, which depend on the causal and
// the party.
bool TFM_GESDDT::Puo_entrare_corpo()
{
    Documento_trasporto &m = *m_doc;
    if (!Causale_applicata(m.causale.codice, AE_CODCAUSA))
        return false;
    if (AE_MMCC->value() <= 0 || AE_SSSS->value() <= 0 || int(AE_MMCC->value()) != m.testata.mmcc ||
        int(AE_SSSS->value()) != m.testata.ssss) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezionare il ") +
                         (m.causale.cli_for == u"F" ? QStringLiteral("Fornitore") : QStringLiteral("Cliente")) +
                         QStringLiteral(" prima di accedere al dettaglio del documento"));
        if (PN_CLIENTE->isEnabled())
            Focus(QStringLiteral("AE_MMCC"));
        return false;
    }
    TB_COSTI->setVisible(m.causale.cli_for != u"F" && m.causale.tipi_riga.contains(u'A'));
    TB_GRUPPI->setVisible(true);
    TB_TOTALE->setVisible(false);
    Colonne_righe();
    Titoli_depositi();
    // The list and discounts of the header price the new lines.
    m.testata.listino = CB_LISTINO->currentIndex() + 1;
    m.testata.codage = int(AE_CODAGE->value());
    SB_INFO->setPanelText(1, QStringLiteral(" Premere F9 per ritornare alla pagina iniziale"));
    return true;
}

namespace {

// F11 after the save: the PDF copy by mail and by certified mail, as chosen
// on the "Email" page.
void Invia_email_ddt(TFM_GESDDT &f, Documento_trasporto &m, bool invia, bool invia_pec)
{
    Email_documento e;
    e.cortese = f.Email.ED_CORATT->text();
    e.file = m.file_pdf;
    e.impostazioni = QStringLiteral("MAILDDT");
    e.modello = QStringLiteral("DDT EMAIL");
    e.tipo = m.causale.tipo;
    // Without a party's record the message is prepared without customer data.
    if (Tabella *t = f.Anagrafica_documento()) {
        e.clienti = t;
        e.record_cliente = t->RecNo();
    }
    e.numero = QString::number(m.testata.numero) + QStringLiteral(" del ") +
               m.testata.data.toString(QStringLiteral("dd.MM.yyyy"));
    Avanzamento_barra avanzamento(f.SB_INFO);
    e.avanzamento = &avanzamento;
    if (invia) {
        for (QLineEdit *ed : f.Email.ED_EMAIL)
            e.indirizzi << ed->text();
        Invia_email_documento(e);
    }
    if (invia_pec) {
        // The certified copy reuses the same message with another address and another channel. It
        // has to stay second, because it replaces the ordinary addresses in e.
        e.indirizzi = {f.Email.ED_EMAIL_PEC->text()};
        e.canale = 2;
        Invia_email_documento(e);
    }
}

} // namespace

// Saves the document, prints it and, with email true, sends the copy. A refused save returns to
// the form with everything in place and the focus on the field at fault. A completed one ends in a
// new empty document, and from that moment a failed print or mail gives a message but does not
// undo the save.
void TFM_GESDDT::TB_CONFClick(bool email)
{
    Documento_trasporto &m = *m_doc;
    if (Caricato && Tag_salva == 1) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nUtente non abilitato alla modifica di un documento."));
        return;
    }
    if (!Vai_al_corpo(false))
        return;
    Leggi_testata();
    // The commands are locked for the whole operation, F11 included, since inputKeyDown looks at
    // TB_CONF. The lambda below gives them back when the save is refused.
    TB_TASTI->setEnabled(false);
    TB_CONF->setEnabled(false);
    TB_EMAIL->setEnabled(false);
    auto riabilita = [this] {
        TB_TASTI->setEnabled(true);
        TB_CONF->setEnabled(true);
        TB_EMAIL->setEnabled(true);
    };
    const QString xmlpdf = Cartella_senza_separatore(Sessione_corrente().Area_xmlpdf);
    const bool area_pdf = !xmlpdf.isEmpty() && QDir(xmlpdf).exists();
    // A missing folder is reported but does not stop the save. It does switch off the address
    // check, so invia and invia_pec stay false.
    if (!area_pdf)
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nArea Documenti XML - PDF non inizializzata.\n\nNon sarà "
                                        "possibile generare il file di stampa in PDF,\ne l'invio delle Email."));
    bool invia = false, invia_pec = false;
    // The addresses are checked in their turn among the save's checks.
    if (email && area_pdf)
        m.controllo_email = [&] { return Email.Controlla(PC_DOCUMENTO, invia, invia_pec); };
    DBG_BOL->attachTable(nullptr);
    SB_INFO->setPanelText(0, QStringLiteral(" Verifica documento in corso ..."));
    // Read before the save, which may change it, because the print needs to know whether the
    // document was new.
    const bool nuovo = !m.Caricato();
    m.invia_pdf = email;
    // The hourglass through the checks and the writing, until the locks go.
    std::optional<ui::BusyCursor> attesa(std::in_place);
    const bool salvato = m.Salva();
    attesa.reset();
    // The address check refers to invia and invia_pec, which live in this call, so it is removed
    // as soon as the save is over. Left in place, the next save would use variables that no longer
    // exist.
    m.controllo_email = {};
    m_registrazione.reset();
    if (!salvato) {
        // After a refusal the grid gets its lines back and the status text returns, then the focus
        // goes to the control the document named, if it named one.
        DBG_BOL->attachTable(&m.Buffer());
        Stato_documento(Testo_stato);
        riabilita();
        if (!m.campo_errore.isEmpty())
            Focus(m.campo_errore);
        return;
    }
    Registrato(QStringLiteral("DDT"), m.testata.numero, m.testata.data);
    // The document's tables closed and opened again; one that does not
    // open closes the form.
    if (!m.Riapri_archivi()) {
        Domanda_uscita_attiva = false;
        close();
        return;
    }
    SB_INFO->setPanelText(0, QStringLiteral(" verifica area per stampa PDF ..."));
    // The month's folder is there for every document; the print makes it
    // itself for the ones it prints.
    if (m.testata.stato == u"I")
        Cartella_documenti(m.testata.data, QStringLiteral("DDT"), false);
    if (m.testata.stato != u"I") {
        if (!m.Stampa_documento(nuovo) && !m.errore_stampa.isEmpty())
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nDocumento salvato ma non stampato.\n\n") +
                             m.errore_stampa);
        if (email && m.file_pdf.isEmpty())
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nFile PDF del documento non generato.\n\nEmail non "
                                            "inviata."));
        else if (email && (invia || invia_pec))
            Invia_email_ddt(*this, m, invia, invia_pec);
    }
    SB_INFO->setPanelText(0, QStringLiteral(" pulizia dati ..."));
    Azzera_variabili(true);
}

void TFM_GESDDT::Elimina()
{
    Documento_trasporto &m = *m_doc;
    if (!Caricato)
        return;
    // The refusals come before any question: a bar on the user first, then an invoiced document.
    // The operator's confirmation follows, so it is not asked for a deletion that cannot happen.
    if (Tag_elimina == 1) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nUtente non abilitato alla cancellazione di un documento."));
        Focus(QStringLiteral("ED_SIGLA"));
        return;
    }
    if (m.testata.stato == u"F") {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Documento Fatturato. Impossibile effettuare modifiche"));
        Focus(QStringLiteral("ME_DATA"));
        return;
    }
    if (!m.Conferma_operatore(true))
        return;
    Vai_al_corpo(false);
    dxTE_DOCUMENTO->setCurrentPage(QStringLiteral("dxTE_DATI"));
    // The stock movement is offered only with a valid unload causal in the options, a customer
    // document and state E or N. It is asked before the final confirmation, so both answers are
    // known before anything is deleted.
    const bool scarico =
        m.opzioni.causale_scarico > 0 && m.causale.cli_for != u"F" &&
        (m.testata.stato == u"E" || m.testata.stato == u"N") &&
        Chiedi_conferma(
            QStringLiteral("ATTENZIONE !\n\nGenerare dopo l'eliminazione un movimento di scarico magazzino ?"),
            QStringLiteral(" Elimina "), 292) == Si;
    if (Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nEliminazione Documento di Trasporto\n\nConfermi ?"),
                        QStringLiteral(" Elimina "), 292) != Si)
        return;
    TB_TASTI->setEnabled(false);
    DBG_BOL->attachTable(nullptr);
    const QString pannello = SB_INFO->panelText(1);
    SB_INFO->setPanelText(0, QStringLiteral(" Eliminazione Documento in corso"));
    SB_INFO->setPanelText(1, QStringLiteral(" Attendere"));
    bool eliminato = false;
    {
        ui::BusyCursor attesa;
        eliminato = m.Elimina(scarico);
    }
    if (!eliminato) {
        // A failed deletion leaves the document on screen: the lines are attached again, the
        // commands and both status panels come back, and the focus goes to the field named by the
        // document or to the first one.
        DBG_BOL->attachTable(&m.Buffer());
        TB_TASTI->setEnabled(true);
        SB_INFO->setPanelText(0, Testo_stato);
        SB_INFO->setPanelText(1, pannello);
        Focus(m.campo_errore.isEmpty() ? QStringLiteral("ED_SIGLA") : m.campo_errore);
        return;
    }
    // As after a save: the tables opened again, or the form closes.
    if (!m.Riapri_archivi()) {
        Domanda_uscita_attiva = false;
        close();
        return;
    }
    Azzera_variabili(true);
}

void TFM_GESDDT::Totale_documento()
{
    // The shared check on the lines can refuse, and nothing has been changed by then.
    if (!Righe_per_totale())
        return;
    Documento_trasporto &m = *m_doc;
    TB_TASTI->setEnabled(false);
    const QString pannello = SB_INFO->panelText(1);
    SB_INFO->setPanelText(0, QStringLiteral(" Calcolo Totale Documento in corso"));
    SB_INFO->setPanelText(1, QStringLiteral(" Attendere ..."));
    Riepilogo_totali righe;
    {
        // The hourglass lasts as long as this block, so it is gone when the summary window opens
        // below.
        Clessidra clessidra;
        Leggi_testata();
        m.Calcola_totali(false, nullptr, nullptr, false, true);
        const Totali_ddt &t = m.totali;
        SB_INFO->setPanelText(0, Testo_stato);
        SB_INFO->setPanelText(1, pannello);
        QStringList sconti;
        for (ui::AlignEdit *e : {AE_SCONTO1, AE_SCONTO2, AE_SCONTOPAG}) {
            QString s = e->text().trimmed();
            // Whole percentages lose their decimals and zero discounts are left out: 10,00, 5,50
            // and 0 give "Totale Sconto (% 10+5,50)".
            s.remove(QStringLiteral(",00"));
            if (!s.isEmpty() && e->value() != 0)
                sconti << s;
        }
        const QString etichetta = sconti.isEmpty()
                                      ? QStringLiteral("Totale Sconto")
                                      : QStringLiteral("Totale Sconto (% ") + sconti.join(u'+') + QStringLiteral(")");
        // Label, amount, sign mark; rows without a label are blank lines.
        auto riga = [&righe](const QString &testo, double v, const QString &segno) {
            // The test forces the amount of a row without a label to 0, whatever the caller
            // passes.
            righe.riga(testo, testo.isEmpty() ? 0 : v, segno);
        };
        // Taxable amount plus VAT, rounded to cents. The same figure serves the two rows at the
        // top, as the first summary takes no down payment off.
        const double totale = Arrotonda(2, t.timp + t.tiva);
        riga(QStringLiteral("Totale Netto Spese"), totale, QStringLiteral("="));
        riga({}, 0, QStringLiteral("+"));
        riga({}, 0, QStringLiteral("+"));
        riga(QStringLiteral("Importo Acconto disponibile"), totale, QStringLiteral("="));
        for (int i = 0; i < 4; ++i)
            riga({}, 0, {});
        riga(QStringLiteral("*** RIEPILOGO ***"), 0, QStringLiteral("C"));
        riga({}, 0, {});
        riga(QStringLiteral("Totale Merce"), t.tmer, QStringLiteral("+"));
        riga(etichetta, t.tsco, QStringLiteral("-"));
        riga(QStringLiteral("TOTALE NETTO"), t.tnet, QStringLiteral("="));
        riga(QStringLiteral("Totale Spese"), t.tspe, QStringLiteral("+"));
        riga(QStringLiteral("TOTALE IMPONIBILE"), t.timp, QStringLiteral("="));
        riga(QStringLiteral("TOTALE IVA"), t.tiva, QStringLiteral("+"));
        riga(QStringLiteral("TOTALE DOCUMENTO"), t.tgen, QStringLiteral("T"));
        riga({}, 0, {});
        riga(QStringLiteral("Iva non Detraibile"), t.iva_non_detraibile, QStringLiteral("-"));
        // Non-deductible VAT is taken off the document's total: 122,00 with 22,00 of it leaves
        // 100,00 to pay.
        riga(QStringLiteral("NETTO A PAGARE"), Arrotonda(2, t.tgen - t.iva_non_detraibile), QStringLiteral("T"));
        riga({}, 0, {});
        riga(QStringLiteral("Sconto incondizionato merce"), t.sconto_merce, {});
        riga(QStringLiteral("Totale omaggi"), t.omaggi, {});
    }
    Apri_riepilogo_totali(righe);
    // The totals are kept only while shown.
    m.totali = {};
    TB_TASTI->setEnabled(true);
    // The labels of the lines page read the running totals in progressivi, not the totals just
    // emptied, so they can be refreshed after the reset.
    Aggiorna_totali();
}

} // namespace vorn
