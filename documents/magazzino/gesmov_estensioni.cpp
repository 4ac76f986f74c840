/*
 * Ties the printing of a stock movement to its form. One print object per form sits in a named
 * child of the form, so the buttons, the shortcuts and the step after a save share its switches
 * until the form is destroyed. Before a print that needs them, the texts are gathered afresh from
 * the form's widgets and from the movement, then handed over. The buttons must exist before their
 * visibility can be set from the movement's type.
 */
#include "documents/magazzino/gesmov_estensioni.h"

#include "documents/comune/griglia_righe.h"
#include "documents/comune/stampa_movimenti.h"
#include "documents/magazzino/u_gesmov.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/registrazioni/movimenti_magazzino.h"
#include "lib/vendite/differite_stampe.h"
#include "platform/ini/ini_file.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/long_operation.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QObject>

#include <optional>

namespace vorn {

namespace {

class Contenitore_stampe : public QObject
{
public:
    Contenitore_stampe(TFM_GESMOV &form) : QObject(&form), stampe(form.Movimento())
    {
        // Must match the name searched for in Stampe_di; otherwise each call would build a new
        // holder and lose the state of the switches.
        setObjectName(QStringLiteral("_STAMPE_MOVIMENTO"));
        const IniFile ini(QDir(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI")))
                              .filePath(QStringLiteral("M_GESMOV.ini"))
                              .toStdString());
        // Kept as a number: any value above 0 shows the picking list button. QTADEPOSITI is on at
        // exactly 1, so 2 leaves it off.
        stampe.lista_prelievo = ini.readInteger(QStringLiteral("ATTIVA"), QStringLiteral("LISTA PRELIEVO"), 0);
        stampe.qta_depositi = ini.readInteger(QStringLiteral("ATTIVA"), QStringLiteral("QTADEPOSITI"), 0) == 1;
    }
    Stampe_movimento stampe;
};

// A null pointer fails all three casts and gives an empty text. A combo box gives the text shown,
// not its index.
QString testo(QWidget *w)
{
    if (auto *l = qobject_cast<QLabel *>(w))
        return l->text();
    if (auto *c = qobject_cast<QComboBox *>(w))
        return c->currentText();
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    return {};
}

// Looks the widget up by object name at any depth; a renamed widget gives an empty text and no
// error.
QString testoDi(TFM_GESMOV &form, const char *nome)
{
    return testo(form.findChild<QWidget *>(QString::fromLatin1(nome)));
}

Testi_stampa_movimento testi(TFM_GESMOV &form, bool memorizzato)
{
    Movimento_magazzino &m = form.Movimento();
    Testi_stampa_movimento t;
    t.cliente = testoDi(form, "LB_D_CLIFOR");
    t.indirizzo = testoDi(form, "LB_D_INDIRIZZO");
    t.causale = testoDi(form, "PN_D_CAUSALE");
    t.pagamento = testoDi(form, "LB_D_PAGAMENTO");
    t.desccom = testoDi(form, "PN_D_COMMESSA");
    t.dep_entra = testoDi(form, "CB_DEP_ENTRA");
    t.dep_esce = testoDi(form, "CB_DEP_ESCE");
    t.data_registrazione = testoDi(form, "ME_DATA_REG");
    t.memorizzato = memorizzato;
    t.tipo_pagamento_cassa = m.Descrizione_pagamento_cassa();
    t.sconto_merce = m.totali.sconto_merce;
    t.descrizione_sconto_merce =
        Descrizione_iva_sconto_merce(m.Tabella_di(QStringLiteral("TAB_MAG")), m.Tabella_di(QStringLiteral("TAB_IVA")));
    Tabella &causali = m.Tabella_di(QStringLiteral("CAUSAMAG"));
    // The code is used as a record number. With 40 records, code 40 is read, while 41 and 0 leave
    // modulo empty; 0 would pass the upper bound alone, hence the first test.
    if (m.causale.codice > 0 && uint32_t(m.causale.codice) <= causali.RecCount()) {
        causali.Go(uint32_t(m.causale.codice));
        t.modulo = causali.GetTrimString("MODULO");
    }
    return t;
}

} // namespace

Stampe_movimento &Stampe_di(TFM_GESMOV &form)
{
    // The name is ours alone: the holder is the only child that has it.
    auto *c = static_cast<Contenitore_stampe *>(
        form.findChild<QObject *>(QStringLiteral("_STAMPE_MOVIMENTO"), Qt::FindDirectChildrenOnly));
    // Parented to the form by its constructor, so the returned reference lives as long as the form
    // and nobody else deletes it.
    if (!c)
        c = new Contenitore_stampe(form);
    return c->stampe;
}

void Dopo_salvataggio_movimento(TFM_GESMOV &form, bool era_caricato)
{
    Stampe_di(form).Dopo_salvataggio(testi(form, era_caricato));
}

void Lista_prelievo_movimento(TFM_GESMOV &form)
{
    if (form.DBG_MOV->editorOpen())
        return;
    Stampe_movimento &stampe = Stampe_di(form);
    const QString testo_stato = form.SB_INFO->panelText(0);
    std::optional<ui::BusyCursor> cursore;
    // An empty text ends the wait: cursor and panel go back to what they were. Each new text
    // replaces the busy cursor instead of adding one, because emplace destroys the old value
    // first.
    stampe.stato = [&](const QString &t) {
        if (t.isEmpty()) {
            cursore.reset();
            form.SB_INFO->setPanelText(0, testo_stato);
        } else {
            cursore.emplace();
            form.SB_INFO->setPanelText(0, t);
        }
    };
    stampe.TB_PRELIEVOClick(testi(form, form.Caricato));
    // The callback refers to local variables of this function, while the print object outlives it,
    // so it must be dropped before returning.
    stampe.stato = {};
}

void TFM_GESMOV::Crea_pulsanti_stampa()
{
    TB_ATTIVASTAMPA = Aggiungi_pulsante(QStringLiteral(" Tipo lista"), QStringLiteral("TB_ATTIVASTAMPA"));
    TB_ATTIVASTAMPA->setToolTip(QStringLiteral("Attiva/Disattiva la stampa della Vendita al Dettaglio"));
    TB_ATTIVASTAMPAMOV = Aggiungi_pulsante(QStringLiteral(" Tipo Stampa"), QStringLiteral("TB_ATTIVASTAMPAMOV"));
    TB_ATTIVASTAMPAMOV->setToolTip(QStringLiteral("Attiva/Disattiva la stampa della Registrazione"));
    TB_PRELIEVO = Aggiungi_pulsante(QStringLiteral(" Lista prelievo"), QStringLiteral("TB_PRELIEVO"));
    TB_PRELIEVO->setToolTip(QStringLiteral("Lista Prelievo"));
    QObject::connect(TB_ATTIVASTAMPA, &QAbstractButton::clicked, this,
                     [this] { Stampe_di(*this).TB_ATTIVASTAMPAClick(); });
    QObject::connect(TB_ATTIVASTAMPAMOV, &QAbstractButton::clicked, this,
                     [this] { Stampe_di(*this).TB_ATTIVASTAMPAMOVClick(); });
    QObject::connect(TB_PRELIEVO, &QAbstractButton::clicked, this, [this] { Lista_prelievo_movimento(*this); });
    // The button goes on the field's own parent, beside the field, and takes no focus, so the
    // keyboard order of the fields stays as it was.
    const auto modello = [this](QWidget *campo, const char *nome, const char *suggerimento, auto azione) {
        auto *b = new ui::ToolButton(QStringLiteral("Modello"), campo->parentWidget(), QString::fromLatin1(nome));
        b->setToolTip(QString::fromUtf8(suggerimento));
        b->setFocusPolicy(Qt::NoFocus);
        ui::placeBeside(campo, b);
        QObject::connect(b, &QAbstractButton::clicked, this, azione);
        return b;
    };
    Image3 = modello(AE_N_REGISTRA, "Image3", "Modello di stampa della Vendita al Dettaglio",
                     [this] { Stampe_di(*this).Image3DblClick(testi(*this, Caricato)); });
    Image5 = modello(ME_DATA_REG, "Image5", "Modello di stampa della Registrazione",
                     [this] { Stampe_di(*this).Image5DblClick(); });
    Image11 = modello(AE_CAUSALE, "Image11", "Modello di stampa della Lista Prelievo",
                      [this] { Stampe_di(*this).Image11DblClick(); });
    Mostra_pulsanti_stampa();
}

// The retail document switch for kinds V and J, the registration switch
// for C, S and V, the picking list when the options ask for it.
void TFM_GESMOV::Mostra_pulsanti_stampa()
{
    // The three buttons are made together, so this one pointer tells whether they exist; a call
    // made earlier does nothing.
    if (!TB_ATTIVASTAMPA)
        return;
    const QString tipo = m_mov->causale.tipo;
    TB_ATTIVASTAMPA->setVisible(tipo == u"V" || tipo == u"J");
    TB_ATTIVASTAMPAMOV->setVisible(tipo == u"C" || tipo == u"S" || tipo == u"V");
    TB_PRELIEVO->setVisible(Stampe_di(*this).lista_prelievo > 0);
}

} // namespace vorn
