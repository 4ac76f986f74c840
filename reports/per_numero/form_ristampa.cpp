/*
 * Form that reprints a run of documents chosen by date, number, causale, account, job and a few
 * optional criteria. formShow opens the document object m_doc, and Azzera_variabili then proposes
 * the archive's whole range; both must come before any lookup or print. As the user leaves a
 * field, exitEdit checks its code and opens the matching list when the code is not found.
 * TB_ELABORAClick gathers the fields with Selezione, runs Ristampa_documenti and resets the form.
 * The settings in m_imp decide which optional controls exist, so CB_SELEZIONE, AE_CODAGE and
 * CB_COPIAUSO are tested before use.
 */
#include "reports/per_numero/form_ristampa.h"

#include "selezioni/coppia_conto.h"
#include "selezioni/riga_modulo.h"

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/archivi/archivi.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/documento_base.h"
#include "lib/interfaccia/avanzamento_barra.h"
#include "lib/interfaccia/controlli_input.h"
#include "lib/liste/conti.h"
#include "lib/liste/liste.h"
#include "lib/vendite/ristampa_documenti.h"
#include "platform/ui/controls.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

namespace vorn {

namespace {

// The numeric fields of this form take at most 7 digits and no minus sign, so the value fits an
// int.
int Intero_campo(const ui::AlignEdit *e)
{
    return int(Stringa_in_numero(e->text()));
}

} // namespace

// The base class is initialised before m_imp, so nome is read before the move. From there on the
// body has to use m_imp, as the parameter has been moved from.
Form_ristampa::Form_ristampa(QWidget *owner, Impostazioni impostazioni)
    : ui::FunctionForm(owner, impostazioni.nome), m_imp(std::move(impostazioni))
{
    setWindowTitle(m_imp.titolo);
    auto *v = new QVBoxLayout(this);
    auto *barra = new QToolBar(this);
    TB_EXIT = new ui::ToolButton(QStringLiteral(" Uscita"), barra, QStringLiteral("TB_EXIT"));
    TB_PULIZIA = new ui::ToolButton(m_imp.pulizia, barra, QStringLiteral("TB_PULIZIA"));
    TB_CONF = new ui::ToolButton(QStringLiteral(" F10 - Conferma"), barra, QStringLiteral("TB_CONF"));
    for (auto *b : {TB_EXIT, TB_PULIZIA, TB_CONF}) {
        // A click on the toolbar leaves the focus in the field being edited, so the last code
        // typed may not have been looked up when the print starts.
        b->setFocusPolicy(Qt::NoFocus);
        barra->addWidget(b);
    }
    QObject::connect(TB_EXIT, &QToolButton::clicked, this, [this] { close(); });
    QObject::connect(TB_PULIZIA, &QToolButton::clicked, this, [this] { Azzera_variabili(); });
    QObject::connect(TB_CONF, &QToolButton::clicked, this, [this] { TB_ELABORAClick(); });
    v->addWidget(barra);

    auto *form = new QFormLayout();
    v->addLayout(form);
    auto numero = [this](const char *nome, int cifre) {
        auto *e = new ui::AlignEdit(this, QString::fromLatin1(nome));
        e->setMaxLength(cifre);
        e->setNegativo(false);
        return e;
    };
    auto desc = [this](const char *nome) {
        auto *d = new ui::DescLabel(this, QString::fromLatin1(nome));
        d->setMinimumWidth(260);
        return d;
    };
    auto cerca = [this](const char *nome, const char *suggerimento, std::function<void()> azione) {
        auto *b = new ui::LookupButton(this, QString::fromLatin1(nome));
        b->setToolTip(QString::fromUtf8(suggerimento));
        b->setFocusPolicy(Qt::NoFocus);
        QObject::connect(b, &QToolButton::clicked, this, std::move(azione));
        return b;
    };
    auto riga = [form](const QString &titolo, std::initializer_list<QWidget *> w) { Riga_modulo(form, titolo, w); };
    ME_DATAINI = new ui::DateEdit(this, QStringLiteral("ME_DATAINI"));
    ME_DATAFIN = new ui::DateEdit(this, QStringLiteral("ME_DATAFIN"));
    riga(QStringLiteral("Data iniziale"), {ME_DATAINI});
    riga(QStringLiteral("Data finale"), {ME_DATAFIN});
    AE_NUMEROINI = numero("AE_NUMEROINI", 6);
    AE_NUMEROFIN = numero("AE_NUMEROFIN", 6);
    riga(QStringLiteral("Numero iniziale"), {AE_NUMEROINI});
    riga(QStringLiteral("Numero finale"), {AE_NUMEROFIN});
    AE_CODCAUSA = numero("AE_CODCAUSA", 3);
    LB_D_CAUSALE = desc("LB_D_CAUSALE");
    riga(QStringLiteral("Causale"),
         {AE_CODCAUSA, cerca("BTR_CAUSALE", "Ricerca la causale", [this] { BTR_CAUSALEClick(); }), LB_D_CAUSALE});
    if (m_imp.selezione) {
        CB_SELEZIONE = new ui::ComboBox(this, QStringLiteral("CB_SELEZIONE"));
        CB_SELEZIONE->addItems({QStringLiteral("Clienti"), QStringLiteral("Fornitori")});
        // Connected after addItems, which already signals a change to index 0: CB_SELEZIONEChange
        // clears AE_MMCC and AE_SSSS, and these are only created further down.
        QObject::connect(CB_SELEZIONE, &QComboBox::currentIndexChanged, this, [this] { CB_SELEZIONEChange(); });
        riga(QStringLiteral("Selezione"), {CB_SELEZIONE});
    }
    AE_MMCC = numero("AE_MMCC", 4);
    AE_SSSS = numero("AE_SSSS", 4);
    LB_D_CLIENTE = desc("LB_D_CLIENTE");
    // This row is laid out by hand, not through riga, because its label must stay reachable: it
    // switches between "Cliente" and "Fornitore".
    LB_CLIFOR = new QLabel(QStringLiteral("Cliente"), this);
    LB_CLIFOR->setObjectName(QStringLiteral("LB_CLIFOR"));
    {
        auto *h = new QHBoxLayout();
        for (QWidget *x : {static_cast<QWidget *>(AE_MMCC), static_cast<QWidget *>(AE_SSSS),
                           static_cast<QWidget *>(cerca(
                               "BTR_CLIENTE", m_imp.selezione ? "Ricerca il cliente/fornitore" : "Ricerca il cliente",
                               [this] { BTR_CLIENTEClick(); })),
                           static_cast<QWidget *>(LB_D_CLIENTE)})
            h->addWidget(x);
        h->addStretch();
        form->addRow(LB_CLIFOR, h);
    }
    AE_COMMESSA = numero("AE_COMMESSA", 7);
    LB_D_COMMESSA = desc("LB_D_COMMESSA");
    riga(QStringLiteral("Commessa"),
         {AE_COMMESSA, cerca("BTR_COMMESSA", "Ricerca la commessa", [this] { BTR_COMMESSAClick(); }), LB_D_COMMESSA});
    ED_SIGLA = new ui::CodeEdit(this, QStringLiteral("ED_SIGLA"), 3);
    riga(QStringLiteral("Sigla"), {ED_SIGLA});
    // One setting governs both the agent filter and the administrative copy; without it these
    // pointers are not set here.
    if (m_imp.agente) {
        AE_CODAGE = numero("AE_CODAGE", 4);
        LB_D_AGENTE = desc("LB_D_AGENTE");
        riga(QStringLiteral("Agente"),
             {AE_CODAGE, cerca("BTR_AGENTE", "Ricerca l'agente", [this] { BTR_AGENTEClick(); }), LB_D_AGENTE});
        CB_COPIAUSO = new ui::ComboBox(this, QStringLiteral("CB_COPIAUSO"));
        CB_COPIAUSO->addItems({QStringLiteral("No"), QStringLiteral("Si")});
        riga(QStringLiteral("Copia uso amministrativo"), {CB_COPIAUSO});
    }
    v->addStretch();
    SB_INFO = new ui::StatusBar(this);
    v->addWidget(SB_INFO);
    onClose([this] { Chiudi_documento(); });
}

Form_ristampa::~Form_ristampa() = default;

// Stops with false when the document cannot be opened, since Azzera_variabili reads its tables
// through m_doc.
bool Form_ristampa::formShow()
{
    if (!Apri_documento())
        return false;
    Azzera_variabili();
    return true;
}

// Brings the form back to its starting state. It is used on opening, by F4 and its button, before
// a single reprint and after each print run.
void Form_ristampa::Azzera_variabili()
{
    QApplication::restoreOverrideCursor();
    Pulisci_form(this);
    SB_INFO->setSimpleText(QString());
    // The remembered codes go to 0 together with the fields. A code left here would make
    // Uscita_causale skip the search when the same number is typed again, leaving its description
    // blank.
    m_causale = m_mmcc = m_ssss = m_agente = m_commessa = 0;
    if (CB_COPIAUSO)
        CB_COPIAUSO->setCurrentIndex(0);
    if (CB_SELEZIONE) {
        CB_SELEZIONE->setCurrentIndex(0);
        // Set by hand because the combo signals only a real change of index, so CB_SELEZIONEChange
        // does not run when it was already at 0.
        LB_CLIFOR->setText(QStringLiteral("Cliente"));
    }
    // The archive's whole range.
    Tabella &f = m_doc->Tabella_di(m_imp.testate);
    f.Refresh();
    // The first and last records in this order supply the proposed dates. An empty archive leaves
    // both dates empty.
    f.SetOrder(m_imp.ordine_data);
    f.GoTop();
    ME_DATAINI->setDate(f.Eof() ? QDate() : f.GetDate("DATA"));
    f.GoBottom();
    ME_DATAFIN->setDate(f.Eof() ? QDate() : f.GetDate("DATA"));
    // The same reading in order 1 supplies the numbers: a first record with NUMERO 3 and a last
    // one with 250 propose 3 and 250. A value of 0, or an empty archive, leaves the field blank.
    // The table stays in order 1 afterwards.
    f.SetOrder(1);
    f.GoTop();
    const int64_t primo = f.Eof() ? 0 : f.GetLong("NUMERO");
    AE_NUMEROINI->setText(primo > 0 ? QString::number(primo) : QString());
    f.GoBottom();
    const int64_t ultimo = f.Eof() ? 0 : f.GetLong("NUMERO");
    AE_NUMEROFIN->setText(ultimo > 0 ? QString::number(ultimo) : QString());
    ME_DATAINI->setFocus();
}

// Reads the texts of the fields, not the remembered m_ codes, so a value typed but not yet looked
// up, or set by Ristampa_documento, counts as well. Where the agent and copy controls do not
// exist, the agent is 0 and copia_uso is false.
Selezione_ristampa Form_ristampa::Selezione() const
{
    Selezione_ristampa s;
    s.data_iniziale = ME_DATAINI->date();
    s.data_finale = ME_DATAFIN->date();
    s.numero_iniziale = Intero_campo(AE_NUMEROINI);
    s.numero_finale = Intero_campo(AE_NUMEROFIN);
    s.causale = Intero_campo(AE_CODCAUSA);
    s.mmcc = Intero_campo(AE_MMCC);
    s.ssss = Intero_campo(AE_SSSS);
    s.agente = AE_CODAGE ? Intero_campo(AE_CODAGE) : 0;
    s.commessa = Intero_campo(AE_COMMESSA);
    s.sigla = ED_SIGLA->text().trimmed();
    s.copia_uso = CB_COPIAUSO && CB_COPIAUSO->currentIndex() == 1;
    return s;
}

// Takes the selection first, because the reset at the end wipes the fields. Returns the count
// given by Ristampa_documenti.
int Form_ristampa::TB_ELABORAClick()
{
    const Selezione_ristampa s = Selezione();
    int stampati = 0;
    {
        Avanzamento_barra barra(SB_INFO);
        stampati = Ristampa_documenti(*m_doc, Genere(s), s, &barra);
    }
    Azzera_variabili();
    return stampati;
}

// Reprints one document without user input, then closes the form. Number 125 goes into both ends
// of the range, while the dates keep the archive's whole range from the reset. The reset has to
// come first, or it would overwrite the number; it also needs m_doc to be open already.
void Form_ristampa::Ristampa_documento(int numero, int causale)
{
    Azzera_variabili();
    // Setting the texts from code runs no lookup: the description stays blank and m_causale stays
    // 0, which does not matter because Selezione reads the text.
    AE_NUMEROINI->setText(QString::number(numero));
    AE_NUMEROFIN->setText(QString::number(numero));
    AE_CODCAUSA->setText(QString::number(causale));
    TB_ELABORAClick();
    close();
}

// F4 and F10 repeat the reset and confirm buttons. Other keys return false.
bool Form_ristampa::inputKeyDown(QWidget *, QKeyEvent *e)
{
    if (e->key() == Qt::Key_F4) {
        Azzera_variabili();
        return true;
    }
    if (e->key() == Qt::Key_F10) {
        TB_ELABORAClick();
        return true;
    }
    return false;
}

void Form_ristampa::enterEdit(QWidget *w)
{
    Colora_campo(w, false);
    // Kept so that exitEdit can tell whether the user changed the text.
    if (auto *e = qobject_cast<QLineEdit *>(w))
        m_testo_entrata = e->text();
}

// Sends each field to its own check. Dates are handled here; widgets that are not line edits, such
// as the combos, only get their colour back.
void Form_ristampa::exitEdit(QWidget *w)
{
    Colora_campo(w, true);
    auto *e = qobject_cast<QLineEdit *>(w);
    if (!e)
        return;
    const bool cambiato = e->text() != m_testo_entrata;
    if (w == ME_DATAINI || w == ME_DATAFIN) {
        auto *d = static_cast<ui::DateEdit *>(w);
        // A date that was not touched, or was emptied, is not checked.
        if (!cambiato || d->isEmptyDate())
            return;
        // The typed date is completed before the check, so a shortened entry is judged in its full
        // form. A rejected date is blanked and the focus goes back to it.
        d->setDateText(Completa_data(d->dateText()));
        if (!Controllo_data(d->dateText(), true, false)) {
            d->setDateText(ui::DateEdit::kEmpty);
            d->setFocus();
        }
    } else if (w == AE_CODCAUSA) {
        Uscita_causale();
    } else if (w == AE_MMCC) {
        // A new MMCC makes the old SSSS meaningless. With account 10/25 remembered, typing 12
        // clears 25 and the description and remembers 12/0; the search waits until AE_SSSS is
        // left.
        if (Intero_campo(AE_MMCC) != m_mmcc) {
            m_mmcc = Intero_campo(AE_MMCC);
            m_ssss = 0;
            AE_SSSS->clear();
            LB_D_CLIENTE->clear();
        }
    } else if (w == AE_SSSS) {
        Uscita_cliente();
    } else if (w == AE_CODAGE && AE_CODAGE) {
        Uscita_agente(cambiato);
    } else if (w == AE_COMMESSA) {
        Uscita_commessa();
    }
}

// Without the combo the answer is false, so such a form works on customers only.
bool Form_ristampa::Fornitori() const
{
    return CB_SELEZIONE && CB_SELEZIONE->currentIndex() == 1;
}

// Customer and supplier codes are looked up in different tables, so the codes and the description
// are dropped when the side changes.
void Form_ristampa::CB_SELEZIONEChange()
{
    m_mmcc = m_ssss = 0;
    AE_MMCC->clear();
    AE_SSSS->clear();
    LB_D_CLIENTE->clear();
    LB_CLIFOR->setText(Fornitori() ? QStringLiteral("Fornitore") : QStringLiteral("Cliente"));
}

// A code below 1 means no causale and clears everything. A code equal to m_causale is not searched
// again. If the search fails, control passes to the button's handler, which settles the field
// either way.
void Form_ristampa::Uscita_causale()
{
    const int codice = Intero_campo(AE_CODCAUSA);
    if (codice < 1) {
        AE_CODCAUSA->clear();
        LB_D_CAUSALE->clear();
        m_causale = 0;
        return;
    }
    if (codice == m_causale)
        return;
    QString descrizione;
    if (Cerca_causale(codice, descrizione, false, &m_doc->Tabella_di(QStringLiteral("CAUSAMAG")), m_imp.filtro_causali,
                      m_imp.filtro_causali_sql) > 0) {
        m_causale = codice;
        LB_D_CAUSALE->setText(descrizione.trimmed());
    } else {
        BTR_CAUSALEClick();
    }
}

// Leaves field, description and m_causale in step. A result of 0 or less blanks all three, so an
// unknown code such as 999 does not stay in the field. After a choice m_causale equals the field,
// and leaving it again starts no second search.
void Form_ristampa::BTR_CAUSALEClick()
{
    QString descrizione;
    const int r =
        Cerca_causale(Intero_campo(AE_CODCAUSA), descrizione, true, &m_doc->Tabella_di(QStringLiteral("CAUSAMAG")),
                      m_imp.filtro_causali, m_imp.filtro_causali_sql);
    m_causale = r > 0 ? r : 0;
    AE_CODCAUSA->setText(r > 0 ? QString::number(r) : QString());
    LB_D_CAUSALE->setText(r > 0 ? descrizione.trimmed() : QString());
    AE_CODCAUSA->setFocus();
}

// Both codes at 0 mean no account. Otherwise the pair is looked up among suppliers or customers,
// as Fornitori says, and the list opens when it is not found.
void Form_ristampa::Uscita_cliente()
{
    const int mmcc = Intero_campo(AE_MMCC), ssss = Intero_campo(AE_SSSS);
    if (mmcc == 0 && ssss == 0) {
        m_mmcc = m_ssss = 0;
        LB_D_CLIENTE->clear();
        return;
    }
    // Equal codes alone do not prove that a search was made: leaving AE_MMCC has already stored,
    // say, 12/0. The empty description shows that the account is still to be looked up.
    if (mmcc == m_mmcc && ssss == m_ssss && !LB_D_CLIENTE->text().isEmpty())
        return;
    Conto_cercato c;
    if (Fornitori())
        c.fornitor = &m_doc->Tabella_di(QStringLiteral("FORNITOR"));
    else
        c.clienti = &m_doc->Tabella_di(QStringLiteral("CLIENTI"));
    c.mmcc = mmcc;
    c.ssss = ssss;
    c.tipo = Fornitori() ? QStringLiteral("F") : QStringLiteral("C");
    if (!Conto_trovato({AE_MMCC, AE_SSSS, LB_D_CLIENTE, m_mmcc, m_ssss}, c))
        BTR_CLIENTEClick();
}

// Opens the list on the side in use, starting from the codes in the fields. Conto_scelto gets the
// same table the list ran on, so the result is read from the right archive.
void Form_ristampa::BTR_CLIENTEClick()
{
    const bool fornitori = Fornitori();
    Tabella &t = m_doc->Tabella_di(fornitori ? QStringLiteral("FORNITOR") : QStringLiteral("CLIENTI"));
    const int r = fornitori ? Apri_lista_fornitori(t, QString(), Intero_campo(AE_MMCC), 1, Intero_campo(AE_SSSS))
                            : Apri_lista_clienti(t, QString(), Intero_campo(AE_MMCC), 1, Intero_campo(AE_SSSS));
    Conto_scelto({AE_MMCC, AE_SSSS, LB_D_CLIENTE, m_mmcc, m_ssss}, t, r);
}

void Form_ristampa::Uscita_agente(bool cambiato)
{
    const int codice = Intero_campo(AE_CODAGE);
    // Both conditions are needed to skip the search: changing 7 to 007 gives the same code but
    // still looks the agent up again.
    if (!cambiato && codice == m_agente)
        return;
    if (codice < 1) {
        m_agente = 0;
        AE_CODAGE->clear();
        LB_D_AGENTE->clear();
        return;
    }
    Agente_cercato a;
    a.numero = codice;
    a.tabella = &m_doc->Tabella_di(QStringLiteral("AGENTI"));
    if (Cerca_agente(a) > 0) {
        m_agente = codice;
        LB_D_AGENTE->setText(a.nome.trimmed());
    } else {
        BTR_AGENTEClick();
    }
}

// Unlike Uscita_agente it asks for the list. The returned value is the agent's code; 0 or less
// empties the field, the description and m_agente.
void Form_ristampa::BTR_AGENTEClick()
{
    Agente_cercato a;
    a.numero = Intero_campo(AE_CODAGE);
    a.lista = true;
    a.tabella = &m_doc->Tabella_di(QStringLiteral("AGENTI"));
    const int r = Cerca_agente(a);
    m_agente = r > 0 ? r : 0;
    AE_CODAGE->setText(r > 0 ? QString::number(r) : QString());
    LB_D_AGENTE->setText(r > 0 ? a.nome.trimmed() : QString());
    AE_CODAGE->setFocus();
}

// Unlike the causale and the agent, a job is searched at each exit, even when unchanged. Numbers
// of 0 or less clear the field and its description.
void Form_ristampa::Uscita_commessa()
{
    const int numero = Intero_campo(AE_COMMESSA);
    if (numero <= 0) {
        m_commessa = 0;
        AE_COMMESSA->clear();
        LB_D_COMMESSA->clear();
        return;
    }
    QString descrizione;
    int trovata = 0;
    if (Cerca_commessa(numero, descrizione, trovata, false, nullptr) > 0) {
        m_commessa = numero;
        LB_D_COMMESSA->setText(descrizione.trimmed());
    } else {
        BTR_COMMESSAClick();
    }
}

void Form_ristampa::BTR_COMMESSAClick()
{
    QString descrizione;
    int trovata = 0;
    const int r = Cerca_commessa(Intero_campo(AE_COMMESSA), descrizione, trovata, true, nullptr);
    // Here r only tells success; the job number arrives in trovata. For the causale and the agent
    // the return value itself is the code.
    m_commessa = r > 0 ? trovata : 0;
    // Tests m_commessa rather than r, so a successful call that yields number 0 also leaves the
    // field blank.
    AE_COMMESSA->setText(m_commessa > 0 ? QString::number(m_commessa) : QString());
    LB_D_COMMESSA->setText(m_commessa > 0 ? descrizione.trimmed() : QString());
    AE_COMMESSA->setFocus();
}

} // namespace vorn
