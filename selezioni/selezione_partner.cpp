/*
 * Builds the partner part of a selection page and turns its state into statement conditions and
 * print headings. The constructor creates the controls, then joins the two account ends in
 * m_intervallo and leaves the code lookups to m_filtri. The ordering combo decides which half of
 * the range counts: CB_TIPOORDChange passes the choice to m_intervallo, and Condizioni and
 * Testo_intervallo ask Per_nome again when they run. Filter values are not stored but read from
 * the inputs by name at each request.
 */
#include "selezioni/selezione_partner.h"

#include "selezioni/selezione_conti.h"

#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/intervallo_conti.h"
#include "lib/sql/condizioni_sql.h"
#include "platform/ui/controls.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <optional>

namespace vorn {

// Controls are created on pagina but later sought under form, so pagina must be form itself or lie
// inside it. The connected lambdas capture this, with form as their context, so this object must
// live as long as the controls can signal.
Selezione_partner::Selezione_partner(QWidget *pagina, QWidget *form, bool cliente, const QStringList &filtri,
                                     const Costruttori &c, QWidget *extra, const Aspetto &aspetto)
    : m_form(form), m_cliente(cliente), m_filtri(std::make_unique<Filtri_conti>(form)), m_campi_filtro(filtri),
      m_spegni_altro_modo(aspetto.spegni_altro_modo)
{
    const QString parola = cliente ? QStringLiteral("CLIENTE") : QStringLiteral("FORNITORE");
    CB_TIPOORD = new ui::ComboBox(pagina, QStringLiteral("CB_TIPOORD"));
    CB_TIPOORD->addItems({QStringLiteral("per codice contabile"), QStringLiteral("per ragione sociale")});
    if (aspetto.larghezza_ordinamento > 0)
        CB_TIPOORD->setMinimumWidth(aspetto.larghezza_ordinamento);
    if (extra)
        c.riga(aspetto.titolo_ordinamento, {CB_TIPOORD, extra});
    else
        c.riga(aspetto.titolo_ordinamento, {CB_TIPOORD});
    // Fills the member pointers through its references. For customers the start gives AE_DAMMCC,
    // AE_DASSSS, ED_DACLIENTE and BTR_DAMCSS; the end has A in place of DA.
    auto estremo = [&](bool da, ui::AlignEdit *&mmcc, ui::AlignEdit *&ssss, ui::CodeEdit *&nome, ui::LookupButton *&b) {
        const QString lato = da ? QStringLiteral("DA") : QStringLiteral("A");
        // The name passed lives until the end of this statement, so the callback must copy it
        // rather than keep the pointer.
        mmcc = c.numero((QStringLiteral("AE_") + lato + QStringLiteral("MMCC")).toLatin1().constData(), 4);
        ssss = c.numero((QStringLiteral("AE_") + lato + QStringLiteral("SSSS")).toLatin1().constData(), 4);
        nome = new ui::CodeEdit(pagina, QStringLiteral("ED_") + lato + parola, 30);
        nome->setMinimumWidth(aspetto.larghezza_nome);
        b = new ui::LookupButton(pagina, QStringLiteral("BTR_") + lato + QStringLiteral("MCSS"));
        b->setToolTip(QStringLiteral("Ricerca il codice contabile"));
        // A click on the button does not take the focus, so it does not by itself cause an exit
        // from the input being edited.
        b->setFocusPolicy(Qt::NoFocus);
        QObject::connect(b, &QToolButton::clicked, form, [this, da] { Lista(da); });
        c.riga(da ? QStringLiteral("Codice iniziale") : QStringLiteral("Codice finale"), {mmcc, ssss, b, nome});
    };
    // Both ends must exist before m_intervallo is made, because it receives the pointers filled in
    // here.
    estremo(true, AE_DAMMCC, AE_DASSSS, ED_DANOME, BTR_DAMCSS);
    estremo(false, AE_AMMCC, AE_ASSSS, ED_ANOME, BTR_AMCSS);
    m_intervallo =
        std::make_unique<Intervallo_conti>(Campi_intervallo_conti{.da_mmcc = AE_DAMMCC,
                                                                  .da_ssss = AE_DASSSS,
                                                                  .da_nome = ED_DANOME,
                                                                  .a_mmcc = AE_AMMCC,
                                                                  .a_ssss = AE_ASSSS,
                                                                  .a_nome = ED_ANOME},
                                           cliente ? QStringLiteral("CLIENTI") : QStringLiteral("FORNITOR"),
                                           cliente ? QStringLiteral("Clienti") : QStringLiteral("Fornitori"));
    m_intervallo->Imposta_annullo_riscrive(aspetto.annullo_riscrive);
    m_intervallo->Imposta_annullo_svuota(aspetto.estremi_separati);
    m_intervallo->Imposta_da_anche_a(!aspetto.estremi_separati);
    m_intervallo->Imposta_lista_dal_primo(aspetto.estremi_separati);
    m_intervallo->Imposta_cerca_ogni_uscita(aspetto.estremi_separati);
    // Comes after the settings above because it overrides three of them: with lista_semplice they
    // hold whatever estremi_separati says. Imposta_lista_dal_primo still follows estremi_separati.
    if (aspetto.lista_semplice) {
        m_intervallo->Imposta_lista_semplice(true);
        m_intervallo->Imposta_annullo_svuota(true);
        m_intervallo->Imposta_da_anche_a(false);
        m_intervallo->Imposta_cerca_ogni_uscita(true);
    }
    // Connected after the items were added, since a combo box moves to index 0 with its first
    // item. The handler therefore does not run during construction; Azzera runs it for the first
    // state.
    QObject::connect(CB_TIPOORD, &QComboBox::currentIndexChanged, form, [this](int) { CB_TIPOORDChange(); });

    static const struct
    {
        const char *campo, *titolo;
        int larghezza;
    } didascalie[] = {{"ED_CODISO", "Codice Iso", 2}, {"ED_GRUPPO", "Gruppo", 12},      {"AE_COD_ZON", "Zona", 4},
                      {"AE_COD_REG", "Regione", 4},   {"ED_CATEGORIA", "Categoria", 2}, {"ED_STATUS", "Status", 2},
                      {"AE_COD_AGE", nullptr, 4}};
    // The outer loop follows the caller's list, so the rows appear in that order. A name that is
    // not in didascalie gets neither a control nor a row.
    for (const QString &f : filtri)
        for (const auto &d : didascalie) {
            if (f != QLatin1String(d.campo))
                continue;
            const QString titolo = d.titolo ? QString::fromLatin1(d.titolo) : aspetto.titolo_agente;
            // An AE_ name makes a numeric input, another name a text input, from the form's own
            // callback if it gave one. The casts give the three branches one common type.
            QLineEdit *e = f.startsWith(u"AE_") ? static_cast<QLineEdit *>(c.numero(d.campo, d.larghezza))
                           : c.codice           ? static_cast<QLineEdit *>(c.codice(d.campo, d.larghezza))
                                                : static_cast<QLineEdit *>(new ui::CodeEdit(pagina, f, d.larghezza));
            const Filtri_conti::Filtro *filtro = Filtri_conti::Cerca_filtro(f);
            if (!filtro) {
                c.riga(titolo, {e});
                continue;
            }
            auto *b = new ui::LookupButton(pagina, QString::fromLatin1(filtro->pulsante));
            b->setToolTip(QString::fromLatin1(filtro->suggerimento));
            b->setFocusPolicy(Qt::NoFocus);
            // The name is captured by copy, so the button does not depend on the caller's list
            // after construction.
            QObject::connect(b, &QToolButton::clicked, form, [this, f] { m_filtri->Lista(f); });
            // Dropping the three-character prefix turns AE_COD_ZON into LB_D_COD_ZON, the name
            // under which Filtri_conti, Azzera and Descrizione_filtro look for the label.
            c.riga(titolo, {e, b, c.descrizione(("LB_D_" + f.mid(3)).toLatin1().constData())});
        }
}

QStringList Selezione_partner::Filtri_ordini(bool cliente)
{
    return cliente
               ? QStringList{QStringLiteral("ED_CODISO"),    QStringLiteral("AE_COD_AGE"), QStringLiteral("ED_STATUS"),
                             QStringLiteral("ED_CATEGORIA"), QStringLiteral("ED_GRUPPO"),  QStringLiteral("AE_COD_ZON"),
                             QStringLiteral("AE_COD_REG")}
               : QStringList{QStringLiteral("ED_CODISO"), QStringLiteral("ED_STATUS")};
}

// Defined here because the header only forward declares the types held by unique_ptr, and deleting
// them needs their full definitions.
Selezione_partner::~Selezione_partner() = default;

void Selezione_partner::Agenti_attivi()
{
    m_filtri->Agenti_attivi();
}

void Selezione_partner::CB_TIPOORDChange()
{
    const bool per_nome = Per_nome();
    if (m_spegni_altro_modo) {
        for (QLineEdit *e : {static_cast<QLineEdit *>(AE_DAMMCC), static_cast<QLineEdit *>(AE_DASSSS),
                             static_cast<QLineEdit *>(AE_AMMCC), static_cast<QLineEdit *>(AE_ASSSS)})
            e->setEnabled(!per_nome);
        ED_DANOME->setEnabled(per_nome);
        ED_ANOME->setEnabled(per_nome);
    }
    // The ordering is set before Tutti, so that the ends are filled for the new ordering and not
    // for the one just left.
    m_intervallo->Imposta_per_nome(per_nome);
    m_intervallo->Tutti();
}

void Selezione_partner::Lista(bool da)
{
    m_intervallo->Lista(da);
}

void Selezione_partner::Azzera()
{
    for (const QString &f : m_campi_filtro) {
        if (auto *e = m_form->findChild<QLineEdit *>(f))
            e->clear();
        if (auto *d = m_form->findChild<QLabel *>(QStringLiteral("LB_D_") + f.mid(3)))
            d->clear();
    }
    // The signal is blocked and the handler called by hand so that it runs exactly once: from
    // index 1 the change would run it a second time, while from index 0 no signal would come at
    // all.
    const QSignalBlocker b(CB_TIPOORD);
    CB_TIPOORD->setCurrentIndex(0);
    CB_TIPOORDChange();
}

bool Selezione_partner::Per_nome() const
{
    // Index 1 is the second item added in the constructor, "per ragione sociale"; reordering the
    // items would swap the two meanings.
    return CB_TIPOORD->currentIndex() == 1;
}

bool Selezione_partner::Uscita(QWidget *w, bool cambiato)
{
    if (m_intervallo->Uscita(w, cambiato))
        return true;
    // A widget that is not a line edit, or a null one, gives null here and so the answer false.
    auto *e = qobject_cast<QLineEdit *>(w);
    return e && m_filtri->Uscita(e, cambiato);
}

const Estremo_conto &Selezione_partner::Da() const
{
    return m_intervallo->Da();
}

const Estremo_conto &Selezione_partner::A() const
{
    return m_intervallo->A();
}

// A filter the form did not ask for reads as empty, the same as one left blank. Condizioni and the
// headings can therefore name filters without knowing which of them exist.
QString Selezione_partner::Filtro(const char *campo) const
{
    const auto *e = m_form->findChild<QLineEdit *>(QString::fromLatin1(campo));
    return e ? e->text().trimmed().toUpper() : QString();
}

int Selezione_partner::Filtro_numero(const char *campo) const
{
    return Stringa_in_intero(Filtro(campo));
}

// The text comes from the label as the last lookup left it; no table is read here.
QString Selezione_partner::Descrizione_filtro(const char *campo) const
{
    const auto *l = m_form->findChild<QLabel *>(QStringLiteral("LB_D_") + QString::fromLatin1(campo).mid(3));
    return l ? l->text() : QString();
}

void Selezione_partner::Condizioni(Condizioni_sql &c, const QString &k, const QString &conto) const
{
    if (Per_nome()) {
        // Names are upper-cased on both sides, here and in the column expression, so the letter
        // case typed does not matter.
        const QString da = ED_DANOME->text().trimmed(), a = ED_ANOME->text().trimmed();
        c.Intervallo_testi_chiuso(QStringLiteral("UPPER(%1.RAG_SOC)").arg(k), da.toUpper(), a.toUpper());
    } else {
        // The pair becomes one number, as in the column expression: MMCC 12 and SSSS 35 give
        // 120035. SSSS has at most four digits, so it stays below 10000 and two different pairs
        // cannot give the same number. An expression in conto replaces the column side alone, and
        // has no effect when ordering by name.
        const int64_t da = int64_t(Stringa_in_intero(AE_DAMMCC->text())) * 10000 + Stringa_in_intero(AE_DASSSS->text()),
                      a = int64_t(Stringa_in_intero(AE_AMMCC->text())) * 10000 + Stringa_in_intero(AE_ASSSS->text());
        c.Intervallo_interi(conto.isEmpty() ? QStringLiteral("((%1.MMCC*10000)+%1.SSSS)").arg(k) : conto, da, a);
    }
    // Filtro returns upper case, so GRUPPO is upper-cased in the statement too; the other three
    // columns are compared as stored.
    for (auto [campo, filtro, maiuscolo] : {std::tuple{"STATUS", "ED_STATUS", false},
                                            {"CODISO", "ED_CODISO", false},
                                            {"GRUPPO", "ED_GRUPPO", true},
                                            {"CATEGORIA", "ED_CATEGORIA", false}})
        c.Uguale_testo(maiuscolo ? QStringLiteral("UPPER(%1.%2)").arg(k, QLatin1String(campo))
                                 : QStringLiteral("%1.%2").arg(k, QLatin1String(campo)),
                       Filtro(filtro));
    // Zero means that no code was given. AE_COD_AGE gets no condition here; a caller can read it
    // through Filtro_numero.
    for (auto [campo, filtro] : {std::pair{"COD_ZON", "AE_COD_ZON"}, {"COD_REG", "AE_COD_REG"}})
        if (const int n = Filtro_numero(filtro); n != 0)
            c.Uguale_intero(QStringLiteral("%1.%2").arg(k, QLatin1String(campo)), n);
}

// By code the heading reads like "Da codice : 12/35 ALFA - a codice : 12/90 BETA"; by name the
// account numbers are left out.
QString Selezione_partner::Testo_intervallo() const
{
    const QString parola = m_cliente ? QStringLiteral("cliente") : QStringLiteral("fornitore");
    if (Per_nome())
        return QStringLiteral("Da ") + parola + QStringLiteral(" : ") + ED_DANOME->text() + QStringLiteral(" - a ") +
               parola + QStringLiteral(" : ") + ED_ANOME->text();
    return QStringLiteral("Da codice : ") + AE_DAMMCC->text() + QLatin1Char('/') + AE_DASSSS->text() +
           QLatin1Char(' ') + ED_DANOME->text() + QStringLiteral(" - a codice : ") + AE_AMMCC->text() +
           QLatin1Char('/') + AE_ASSSS->text() + QLatin1Char(' ') + ED_ANOME->text();
}

// Category and group are printed for customers alone. Each part ends in spaces, so parts can
// follow one another, and with no filter given the result is empty.
QString Selezione_partner::Testo_filtri() const
{
    QString t;
    if (const QString s = Filtro("ED_STATUS"); !s.isEmpty())
        t += QStringLiteral("St. : ") + s + QLatin1Char('/') + Descrizione_filtro("ED_STATUS") + QStringLiteral("  ");
    if (const QString s = Filtro("ED_CATEGORIA"); m_cliente && !s.isEmpty())
        t += QStringLiteral("Categoria : ") + s + QLatin1Char('/') + Descrizione_filtro("ED_CATEGORIA") +
             QStringLiteral("  ");
    if (const QString s = Filtro("ED_CODISO"); !s.isEmpty())
        t += QStringLiteral("Codice Iso : ") + s + QLatin1Char('/') + Descrizione_filtro("ED_CODISO") +
             QStringLiteral("   ");
    if (const QString s = Filtro("ED_GRUPPO"); m_cliente && !s.isEmpty())
        t += QStringLiteral("Gruppo : ") + s + QStringLiteral("   ");
    return t;
}

// Empty for suppliers. A zone 4 described as Nord gives "Zona : 4/Nord" and three spaces; a code 0
// is passed over.
QString Selezione_partner::Testo_aree() const
{
    QString t;
    if (m_cliente)
        for (auto [campo, parola] :
             {std::pair{"AE_COD_ZON", "Zona : "}, {"AE_COD_REG", "Regione : "}, {"AE_COD_AGE", "Agente : "}})
            if (const int n = Filtro_numero(campo); n != 0)
                t += QString::fromUtf8(parola) + QString::number(n) + QLatin1Char('/') + Descrizione_filtro(campo) +
                     QStringLiteral("   ");
    return t;
}

} // namespace vorn
