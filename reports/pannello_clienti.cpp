/*
 * Builds the controls that pick a range of customers and filter them, and turns their content into
 * a Selezione_clienti_deposito. The constructor creates the controls under pagina and passes them
 * row by row to the caller's riga. Field exits come in through Uscita, which offers them to the
 * range object first and then to the filters. The filter fields are not kept as members: the
 * constructor, Azzera and Valori meet only through their object names, so a renamed or added
 * filter has to be changed in all three.
 */
#include "reports/pannello_clienti.h"

#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/intervallo_conti.h"
#include "platform/ui/controls.h"
#include "reports/selezione_conti.h"

#include <QLineEdit>

namespace vorn {

namespace {

// The minimum width of 60 is only a start: the filter loop raises it to 120 for fields longer than
// 4.
ui::AlignEdit *numero(QWidget *pagina, const QString &nome, int cifre)
{
    auto *e = new ui::AlignEdit(pagina, nome);
    e->setMaxLength(cifre);
    e->setNegativo(false);
    e->setMinimumWidth(60);
    return e;
}

} // namespace

Pannello_clienti::Pannello_clienti(QWidget *pagina, QWidget *form, const Riga &riga)
    : m_form(form), m_filtri(std::make_unique<Filtri_conti>(form))
{
    CB_TIPOORD = new ui::ComboBox(pagina, QStringLiteral("CB_TIPOORD"));
    CB_TIPOORD->addItems({QStringLiteral("per codice contabile"), QStringLiteral("per ragione sociale")});
    CB_TIPOORD->setMinimumWidth(200);
    riga(QStringLiteral("Tipo selezione"), {CB_TIPOORD});
    // Builds one end of the range and fills the members through the reference parameters. With da
    // true the names are AE_DAMMCC, AE_DASSSS, ED_DACLIENTE and BTR_DAMCSS; with da false,
    // AE_AMMCC, AE_ASSSS, ED_ACLIENTE and BTR_AMCSS.
    const auto estremo = [&](bool da, ui::AlignEdit *&mmcc, ui::AlignEdit *&ssss, ui::CodeEdit *&nome,
                             ui::LookupButton *&b) {
        const QString lato = da ? QStringLiteral("DA") : QStringLiteral("A");
        mmcc = numero(pagina, QStringLiteral("AE_") + lato + QStringLiteral("MMCC"), 4);
        ssss = numero(pagina, QStringLiteral("AE_") + lato + QStringLiteral("SSSS"), 4);
        nome = new ui::CodeEdit(pagina, QStringLiteral("ED_") + lato + QStringLiteral("CLIENTE"), 30);
        nome->setMinimumWidth(260);
        b = new ui::LookupButton(pagina, QStringLiteral("BTR_") + lato + QStringLiteral("MCSS"));
        b->setToolTip(QStringLiteral("Ricerca il codice contabile"));
        // Without a focus policy, a click on the button leaves the focus in the field being
        // edited.
        b->setFocusPolicy(Qt::NoFocus);
        // m_intervallo is still null here; the lambda reads it through this at click time. The
        // connection is bound to form, not to the panel, so the panel has to live as long as the
        // button can be clicked.
        QObject::connect(b, &QToolButton::clicked, form, [this, da] { m_intervallo->Lista(da); });
        riga(da ? QStringLiteral("Codice iniziale") : QStringLiteral("Codice finale"), {mmcc, ssss, b, nome});
    };
    estremo(true, AE_DAMMCC, AE_DASSSS, ED_DACLIENTE, BTR_DAMCSS);
    estremo(false, AE_AMMCC, AE_ASSSS, ED_ACLIENTE, BTR_AMCSS);
    // Has to follow both estremo calls, since it copies the pointers they fill.
    m_intervallo = std::make_unique<Intervallo_conti>(Campi_intervallo_conti{.da_mmcc = AE_DAMMCC,
                                                                             .da_ssss = AE_DASSSS,
                                                                             .da_nome = ED_DACLIENTE,
                                                                             .a_mmcc = AE_AMMCC,
                                                                             .a_ssss = AE_ASSSS,
                                                                             .a_nome = ED_ACLIENTE},
                                                      QStringLiteral("CLIENTI"), QStringLiteral("Clienti"));
    // Connected last on purpose: addItems moves an empty combo to index 0 and signals it, and
    // Tipo_cambiato needs m_intervallo. The enabling of the fields is therefore first set by
    // Azzera.
    QObject::connect(CB_TIPOORD, &QComboBox::currentIndexChanged, form, [this](int) { Tipo_cambiato(); });
    // The prefix of campo picks the control: AE_ gives a numeric field, anything else a CodeEdit.
    // larghezza is the maximum length in both cases.
    static const struct
    {
        const char *campo, *titolo;
        int larghezza;
    } filtri[] = {{"ED_CODISO", "Codice Iso", 2}, {"ED_GRUPPO", "Gruppo", 12},      {"AE_COD_ZON", "Zona", 4},
                  {"AE_COD_REG", "Regione", 4},   {"ED_CATEGORIA", "Categoria", 2}, {"ED_STATUS", "Status", 2},
                  {"AE_COD_AGE", "Agente", 4}};
    for (const auto &f : filtri) {
        const QString nome = QString::fromLatin1(f.campo);
        QLineEdit *e = nome.startsWith(u"AE_") ? static_cast<QLineEdit *>(numero(pagina, nome, f.larghezza))
                                               : static_cast<QLineEdit *>(new ui::CodeEdit(pagina, nome, f.larghezza));
        e->setMinimumWidth(f.larghezza > 4 ? 120 : 60);
        // A filter that Cerca_filtro does not know gets its field alone, with no lookup button and
        // no description label.
        const Filtri_conti::Filtro *filtro = Filtri_conti::Cerca_filtro(nome);
        if (!filtro) {
            riga(QString::fromLatin1(f.titolo), {e});
            continue;
        }
        auto *b = new ui::LookupButton(pagina, QString::fromLatin1(filtro->pulsante));
        b->setToolTip(QString::fromLatin1(filtro->suggerimento));
        b->setFocusPolicy(Qt::NoFocus);
        // nome is captured by value because the lambda outlives this turn of the loop.
        QObject::connect(b, &QToolButton::clicked, form, [this, nome] { m_filtri->Lista(nome); });
        // mid(3) drops the prefix: AE_COD_ZON gets the label LB_D_COD_ZON. Azzera rebuilds the
        // same name to clear it.
        auto *d = new ui::DescLabel(pagina, QStringLiteral("LB_D_") + nome.mid(3));
        d->setMinimumWidth(240);
        riga(QString::fromLatin1(f.titolo), {e, b, d});
    }
}

Pannello_clienti::~Pannello_clienti() = default;

// Searches the whole tree under form, so pagina must be form or lie inside it. A name that matches
// no field gives null, which the callers here do not test.
QLineEdit *Pannello_clienti::campo(const char *nome) const
{
    return m_form->findChild<QLineEdit *>(QString::fromLatin1(nome));
}

// Index 1 selects by name and enables only the two name fields; index 0 enables only the four code
// fields. The range object learns the mode before Tutti runs, so Tutti works with the new one.
void Pannello_clienti::Tipo_cambiato()
{
    const bool per_nome = CB_TIPOORD->currentIndex() == 1;
    for (QLineEdit *e : {static_cast<QLineEdit *>(AE_DAMMCC), static_cast<QLineEdit *>(AE_DASSSS),
                         static_cast<QLineEdit *>(AE_AMMCC), static_cast<QLineEdit *>(AE_ASSSS)})
        e->setEnabled(!per_nome);
    ED_DACLIENTE->setEnabled(per_nome);
    ED_ACLIENTE->setEnabled(per_nome);
    m_intervallo->Imposta_per_nome(per_nome);
    m_intervallo->Tutti();
}

void Pannello_clienti::Azzera()
{
    for (const char *f :
         {"ED_CODISO", "ED_GRUPPO", "AE_COD_ZON", "AE_COD_REG", "ED_CATEGORIA", "ED_STATUS", "AE_COD_AGE"}) {
        campo(f)->clear();
        // The label is tested because filters without a lookup have none.
        if (auto *d = m_form->findChild<QLabel *>(QStringLiteral("LB_D_") + QString::fromLatin1(f + 3)))
            d->clear();
    }
    // With the signal blocked, Tipo_cambiato runs exactly once, by the call below. That call is
    // also needed when the index was already 0, since the combo would then signal nothing.
    const QSignalBlocker b(CB_TIPOORD);
    CB_TIPOORD->setCurrentIndex(0);
    Tipo_cambiato();
}

// Returns true as soon as the range or a filter has dealt with the widget. A widget that is not a
// line edit, such as the combo, can only be claimed by the range.
bool Pannello_clienti::Uscita(QWidget *w, bool cambiato)
{
    if (m_intervallo->Uscita(w, cambiato))
        return true;
    auto *e = qobject_cast<QLineEdit *>(w);
    return e && m_filtri->Uscita(e, cambiato);
}

Selezione_clienti_deposito Pannello_clienti::Valori() const
{
    Selezione_clienti_deposito s;
    const Estremo_conto &da = m_intervallo->Da(), &a = m_intervallo->A();
    s.per_nome = CB_TIPOORD->currentIndex() == 1;
    s.da_mmcc = Stringa_in_intero(AE_DAMMCC->text());
    s.da_ssss = Stringa_in_intero(AE_DASSSS->text());
    s.a_mmcc = Stringa_in_intero(AE_AMMCC->text());
    s.a_ssss = Stringa_in_intero(AE_ASSSS->text());
    // A blank name falls back on the one held by the range end. A typed name is passed as it
    // stands, spaces included, while the filter texts below are trimmed and put in capitals.
    s.da_nome = ED_DACLIENTE->text().trimmed().isEmpty() ? da.nome : ED_DACLIENTE->text();
    s.a_nome = ED_ACLIENTE->text().trimmed().isEmpty() ? a.nome : ED_ACLIENTE->text();
    const auto testo = [&](const char *f) { return campo(f)->text().trimmed().toUpper(); };
    s.status = testo("ED_STATUS");
    s.gruppo = testo("ED_GRUPPO");
    s.codiso = testo("ED_CODISO");
    s.categoria = testo("ED_CATEGORIA");
    s.agente = Stringa_in_intero(testo("AE_COD_AGE"));
    s.zona = Stringa_in_intero(testo("AE_COD_ZON"));
    s.regione = Stringa_in_intero(testo("AE_COD_REG"));
    return s;
}

} // namespace vorn
