/*
 * Adds the customer buttons, the " Abilita" button and the clickable stock figures to the invoice
 * form, and decides which tool bar buttons a page shows. The constructor wires them to the form;
 * later clicks come back to handlers that check the document's state and then call a function
 * member set from outside, or do nothing while that member is empty. The user's rights flow from
 * Diritti through two tags into the confirmation options, and Pulsanti_caricato reads the same
 * tags to show or hide buttons, so a change of tag has to be followed by both.
 */
#include "documents/vendite/gesfat_cliente.h"
#include "documents/comune/dati_cliente_documento.h"

#include "documents/comune/doppio_clic.h"
#include "documents/comune/griglia_righe.h"
#include "documents/comune/pannello_riga.h"
#include "documents/vendite/gesfat_comandi.h"
#include "documents/vendite/gesfat_fonti.h"
#include "documents/vendite/u_gesfat.h"
#include "documents/vendite/u_gesfat_pagine.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/abilita_modifiche.h"
#include "lib/registrazioni/base/fattura_documento.h"
#include "lib/registrazioni/fattura_registrazione.h"
#include "platform/ui/controls.h"
#include "platform/ui/page_control.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>

#include <algorithm>

namespace vorn {

Cliente_gesfat::Cliente_gesfat(TFM_GESFAT &form) : f(form)
{
    // The customer form's buttons sit beside the customer panel: changing
    // the customer's data stays possible when the panel is locked.
    auto *riga = new QHBoxLayout;
    const auto pulsante = [&](const char *nome, const char *testo, const char *suggerimento, bool nuovo) {
        auto *b = new ui::ToolButton(QString::fromUtf8(testo), f.TS_DATI, QString::fromLatin1(nome));
        b->setToolTip(QString::fromUtf8(suggerimento));
        b->setFocusPolicy(Qt::NoFocus);
        riga->addWidget(b);
        // The form is the connection's context, so Qt drops it when the form goes. TB_TASTI
        // doubles as the gate: while the tool bar is disabled the click is ignored, although the
        // button itself still looks active.
        QObject::connect(b, &QAbstractButton::clicked, &f, [this, nuovo] {
            if (f.TB_TASTI->isEnabled())
                BTR_NEWMODCLIClick(nuovo);
        });
        return b;
    };
    BTR_NEWCLI = pulsante("BTR_NEWCLI", "Nuovo cliente", "Inserisce un nuovo Cliente", true);
    BTR_MODCLI = pulsante("BTR_MODCLI", "Modifica cliente", "Modifica i dati del Cliente", false);
    // The customer's VAT number and fiscal code checked strictly for this document.
    JvImageSquare36 = new ui::ToolButton(QStringLiteral("P.IVA"), f.TS_DATI, QStringLiteral("JvImageSquare36"));
    JvImageSquare36->setToolTip(QStringLiteral("Controllo della Partita IVA e del Codice Fiscale"));
    JvImageSquare36->setFocusPolicy(Qt::NoFocus);
    riga->addWidget(JvImageSquare36);
    // The click can switch the strict check on but not off; Azzera takes it back, so the setting
    // lasts for one invoice.
    QObject::connect(JvImageSquare36, &QAbstractButton::clicked, &f,
                     [this] { f.Conferma().opzioni.codici_rigorosi = true; });
    riga->addStretch(1);
    // The new row lands directly below the customer panel: with PN_CLIENTE at index 2 it is
    // inserted at 3.
    const int dopo = f.Pagina_dati()->indexOf(f.PN_CLIENTE);
    f.Pagina_dati()->insertLayout(dopo + 1, riga);

    TB_ABILITA = f.Aggiungi_pulsante(QStringLiteral(" Abilita"), QStringLiteral("TB_ABILITA"));
    TB_ABILITA->setToolTip(QStringLiteral("Abilita modifica dati"));
    TB_ABILITA->setVisible(false);
    QObject::connect(TB_ABILITA, &QAbstractButton::clicked, &f, [this] { TB_ABILITAClick(); });

    for (QLabel *l : {f.LB_D_SCADUTO, f.LB_D_OLDFATDAINC})
        l->installEventFilter(new Doppio_clic(l, [this] { LB_D_SCADUTODblClick(); }));
    Figura_cliccabile(f.LB_D_IMPEGNATO, [this] { IMPARTClick(); });
    Figura_cliccabile(f.LB_D_ORDINATO, [this] { ORDARTClick(); });
    Figura_cliccabile(f.LB_D_QTACAM, [this] { CAMARTClick(); });
    Figura_cliccabile(f.LB_D_GIAATT, [this] { ARTSTAMOVClick(false); });
    Figura_cliccabile(f.LB_D_GIATOT, [this] { ARTSTAMOVClick(true); });
    Figura_cliccabile(f.LB_D_QTADIS, [this] { CLIARTSTAMOVClick(); });
    Al_clic(f.PN_QTADIS, [this] { CLIARTSTAMOVClick(); });
    // The handler already installed is copied and called first. Assigning a new one without that
    // call would silently cut off the page logic of the parts built earlier.
    auto cambio = f.PC_DOCUMENTO->onChanged;
    f.PC_DOCUMENTO->onChanged = [this, cambio](QWidget *pagina) {
        if (cambio)
            cambio(pagina);
        Pagina(pagina);
    };
}

// Sorts the pages into three cases: lines and groups hide the document commands, header and
// trade-in restore them, and any other page leaves the bar as the previous page set it.
void Cliente_gesfat::Pagina(QWidget *pagina)
{
    // The lines and the groups show no document command (F4 and F10 of
    // the lines are the grid's own keys).
    if (pagina == f.TS_CORPO || pagina == f.Comandi().dxTS_GRUPPI) {
        for (QWidget *b :
             std::initializer_list<QWidget *>{f.TB_CONF, f.TB_EMAIL, f.TB_ELIMINA, f.TB_PULIZIA,
                                              f.File_documento().TB_PRELIEVO, f.TB_TOTALE, TB_ABILITA, f.TB_RISTAMPA})
            b->setVisible(false);
        f.PC_DOCUMENTO->setPageVisible(f.Email.TS_EMAIL, false);
        if (pagina == f.TS_CORPO) {
            f.SB_INFO->setPanelText(0, f.Testo_stato);
            f.SB_INFO->setPanelText(1, QStringLiteral(" Premere F9 per ritornare alla pagina iniziale"));
        }
        return;
    }
    if (pagina != f.TS_DATI && pagina != f.Fonti().dxTS_PERMUTA)
        return;
    // The header's status: the form's standing text and the way to the lines.
    f.SB_INFO->setPanelText(0, f.Testo_stato);
    f.SB_INFO->setPanelText(1, QStringLiteral(" Premere F9 per passare alla pagina del dettaglio"));
    f.PC_DOCUMENTO->setPageVisible(f.Email.TS_EMAIL, true);
    // A stored invoice follows the user's rights. A new one can be saved and mailed whatever the
    // tags say, and has nothing to delete or to release.
    if (f.Caricato) {
        Pulsanti_caricato();
    } else {
        f.TB_CONF->setVisible(true);
        f.TB_EMAIL->setVisible(true);
        f.TB_ELIMINA->setVisible(false);
        TB_ABILITA->setVisible(false);
    }
    f.TB_PULIZIA->setVisible(true);
    f.TB_TOTALE->setVisible(true);
    f.File_documento().TB_PRELIEVO->setVisible(f.File_documento().Ordine_lista_prelievo > 0);
    // The reprint from the header only.
    f.TB_RISTAMPA->setVisible(pagina == f.TS_DATI);
}

// The figure and its caption (named LB_T_ after it) answer a click.
void Cliente_gesfat::Figura_cliccabile(QLabel *valore, const std::function<void()> &azione)
{
    // The caption is found by name alone: LB_D_GIAATT leads to LB_T_GIAATT. Renaming one label of
    // a pair leaves its caption without the click, with no error, because a null result is
    // skipped.
    QString nome = valore->objectName();
    nome.replace(QStringLiteral("LB_D_"), QStringLiteral("LB_T_"));
    for (QLabel *l : {valore, f.findChild<QLabel *>(nome)})
        if (l) {
            l->setCursor(Qt::PointingHandCursor);
            Al_clic(l, azione);
        }
}

// Overwrites both tags, so a release (2) in force for the invoice on screen is lost when the
// rights are read again.
void Cliente_gesfat::Diritti(bool salva_negato, bool elimina_negato)
{
    Tag_salva = salva_negato ? 1 : 0;
    Tag_elimina = elimina_negato ? 1 : 0;
    Applica_diritti();
}

// The value 1 alone forbids; 2 passes like 0. The confirmation sees these options and not the
// tags, hence the call after a change of tag.
void Cliente_gesfat::Applica_diritti()
{
    Opzioni_conferma_fattura &o = f.Conferma().opzioni;
    o.salva_negato = Tag_salva == 1;
    o.elimina_negato = Tag_elimina == 1;
}

void Cliente_gesfat::Azzera()
{
    // Tags 2 and 0 become 1 and 0: what was released is forbidden again, what was allowed stays
    // allowed. This has to come before Applica_diritti, or the options would carry the release
    // into the next invoice.
    for (int *tag : {&Tag_salva, &Tag_elimina})
        if (*tag == 2)
            *tag = 1;
    Applica_diritti();
    f.Conferma().opzioni.codici_rigorosi = false;
    TB_ABILITA->setVisible(false);
    BTR_NEWCLI->setEnabled(true);
    f.BTR_NUMERO->setVisible(true);
    f.BTR_CAUSALE->setVisible(true);
}

// With tags 1 and 0 the delete button shows, save and mail are hidden and " Abilita" is offered;
// with 2 and 0 the first three show and " Abilita" goes. The number and causal searches and the
// new customer button are switched off for a stored invoice, and Azzera brings them back.
void Cliente_gesfat::Pulsanti_caricato()
{
    // A posted or sent invoice keeps the button: the deletion refuses it.
    f.TB_ELIMINA->setVisible(Tag_elimina != 1);
    f.TB_CONF->setVisible(Tag_salva != 1);
    f.TB_EMAIL->setVisible(Tag_salva != 1);
    TB_ABILITA->setVisible(Tag_salva == 1 || Tag_elimina == 1);
    BTR_NEWCLI->setEnabled(false);
    f.BTR_NUMERO->setVisible(false);
    f.BTR_CAUSALE->setVisible(false);
}

void Cliente_gesfat::BTR_NEWMODCLIClick(bool nuovo)
{
    Documento_fattura &m = f.Documento();
    if (!Apri_cliente || !m.Aperto())
        return;
    // A new customer needs the panel unlocked. A change needs just a customer on the invoice,
    // which is why it also works with the panel locked.
    if (nuovo ? !f.PN_CLIENTE->isEnabled() : m.cliente.record == 0)
        return;
    const uint32_t corrente = m.cliente.record;
    const int salvato = Apri_cliente(nuovo ? -1 : int(corrente));
    Tabella &clienti = m.Tabella_di(QStringLiteral("CLIENTI"));
    // The customer form may have added a record; without the refresh the range check below could
    // reject the one just saved.
    clienti.Refresh();
    // For a new customer the result is the record, and a negative one is brought to 0 before the
    // unsigned conversion, where -1 would become a huge number. For a change the result is ignored
    // and the same record is reapplied.
    const uint32_t record = nuovo ? uint32_t(std::max(salvato, 0)) : corrente;
    // Nothing usable came back: the table returns to the invoice's own customer, if there is one,
    // and the invoice is left untouched.
    if (record == 0 || record > clienti.RecCount()) {
        if (corrente > 0 && corrente <= clienti.RecCount())
            clienti.Go(corrente);
        return;
    }
    // The customer as saved, new or changed, applied again as if chosen.
    f.Cliente_scelto(record);
    if (f.PN_CLIENTE->isEnabled() && m.cliente.record > 0)
        f.ED_CLIENTE->setFocus();
}

void Cliente_gesfat::TB_ABILITAClick()
{
    // Does nothing without a stored invoice, or when Abilita_modifiche answers false. Otherwise
    // options and buttons are both derived again from the tags.
    if (!f.Caricato || !Abilita_modifiche({&Tag_salva, &Tag_elimina}))
        return;
    Applica_diritti();
    Pulsanti_caricato();
}

void Cliente_gesfat::LB_D_SCADUTODblClick()
{
    Documento_fattura &m = f.Documento();
    // Both parts of the customer's account must be positive, since they are the key of the
    // statement.
    if (!m.Aperto() || m.testata.mmcc <= 0 || m.testata.ssss <= 0 || !Apri_estratto_conto)
        return;
    if (Estratto_da_scaduto(m.Tabella_di(QStringLiteral("TAB_MAG")), u'F'))
        Apri_estratto_conto(m.testata.mmcc, m.testata.ssss);
}

// The current line's code and kind, with no cell in edit.
bool Cliente_gesfat::Riga_articolo(QString &codice, QString &tipo)
{
    Documento_fattura &m = f.Documento();
    if (!m.Aperto() || f.DBG_FAT->editorOpen() || f.Riga_corrente() == 0)
        return false;
    Tabella &b = m.Buffer();
    // Code and type are given back in upper case because the callers compare them with capital
    // letters. An empty code counts as no article.
    codice = b.GetTrimString("ARTICOLO").toUpper();
    tipo = b.GetTrimString("TIPO").toUpper();
    return !codice.isEmpty();
}

// Committed (1) or ordered (2) quantities of the line's article or model.
void Cliente_gesfat::Riepilogo(int genere)
{
    QString codice, tipo;
    if (Riga_articolo(codice, tipo) && (tipo == u"A" || tipo == u"M") && Apri_riepilogo)
        Apri_riepilogo(codice, tipo, genere);
}

void Cliente_gesfat::IMPARTClick()
{
    Riepilogo(1);
}

void Cliente_gesfat::ORDARTClick()
{
    Riepilogo(2);
}

void Cliente_gesfat::CAMARTClick()
{
    // Takes the same route as the committed and ordered figures, with kind 3.
    Riepilogo(3);
}

// The article's card on the exit deposit, when there are several; the
// total stock on all deposits.
void Cliente_gesfat::ARTSTAMOVClick(bool totale)
{
    QString codice, tipo;
    if (!Riga_articolo(codice, tipo) || tipo != u"A" || !Apri_scheda_articolo)
        return;
    Tabella &mag = f.Documento().Tabella_di(QStringLiteral("TAB_MAG"));
    mag.Refresh();
    mag.GoTop();
    const bool depositi = !mag.Eof() && Campo_maiuscolo(mag, "DEPOSITI") == u"S";
    // With several deposits and index 3 selected, the current stock opens deposit 3 and the total
    // opens 0, which stands for all. No selection (-1) also becomes 0, and the two last zeros
    // leave the customer open.
    Apri_scheda_articolo(codice, depositi && !totale ? std::max(f.CB_DEPUSCITA->currentIndex(), 0) : 0, 0, 0);
}

// The article's card for the invoice's customer.
void Cliente_gesfat::CLIARTSTAMOVClick()
{
    QString codice, tipo;
    if (!Riga_articolo(codice, tipo) || tipo != u"A" || !Apri_scheda_articolo)
        return;
    const Testata_fattura &t = f.Documento().testata;
    Apri_scheda_articolo(codice, 0, t.mmcc, t.ssss);
}

} // namespace vorn
