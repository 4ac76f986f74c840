#pragma once
// The customers' or suppliers' part of a selection page: "Tipo ordinamento"
// (by account code or by name), the start and end account with their
// lookups (the range kit of lib/interfaccia/intervallo_conti.h) and the
// partner filters the form asks for (selezione_conti.h), with the
// statement's conditions on the partner's alias, every value bound.

#include "platform/ui/widgets_fwd.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <memory>

class QWidget;

namespace vorn {

class Condizioni_sql;
class Filtri_conti;
class Intervallo_conti;
struct Estremo_conto;

// The captions and widths a form sets apart from the kit's.
struct Aspetto_partner
{
    QString titolo_ordinamento = QStringLiteral("Tipo ordinamento");
    QString titolo_agente = QStringLiteral("Agente ordine");
    int larghezza_ordinamento = 0; // 0: the combo's own
    int larghezza_nome = 240;
    // The inputs of the other ordering disabled.
    bool spegni_altro_modo = false;
    // The accounts list closed without a choice writes the end back.
    bool annullo_riscrive = false;
    // Each end filled only from its own inputs and list; the list closed
    // without a choice empties the end; the list opens on its first
    // account when the end's one is not there; the sub-account left seeks
    // the pair every time (the master code left alone does nothing).
    bool estremi_separati = false;
    // The range as the order lists give it: the plain list of the partners
    // (MMCC, SSSS, "Ragione Sociale") on the nearest account; the list
    // closed without a choice empties the end; the sub-account left seeks
    // the pair every time (the master code left alone does nothing); a
    // start fills the start alone.
    bool lista_semplice = false;
};

class Selezione_partner
{
public:
    struct Costruttori
    {
        std::function<void(const QString &titolo, std::initializer_list<QWidget *> controlli)> riga;
        std::function<ui::AlignEdit *(const char *nome, int cifre)> numero;
        std::function<ui::DescLabel *(const char *nome)> descrizione;
        // The text filters' inputs; empty: a plain CodeEdit of that length.
        std::function<ui::CodeEdit *(const char *nome, int lunghezza)> codice = {};
    };
    using Aspetto = Aspetto_partner;
    // cliente: CLIENTI, ED_DACLIENTE / ED_ACLIENTE, else FORNITOR and
    // ED_DAFORNITORE / ED_AFORNITORE; filtri: the filter inputs in their
    // order ("ED_CODISO", "AE_COD_AGE", "ED_STATUS", "ED_CATEGORIA",
    // "ED_GRUPPO", "AE_COD_ZON", "AE_COD_REG"); extra beside the ordering.
    Selezione_partner(QWidget *pagina, QWidget *form, bool cliente, const QStringList &filtri, const Costruttori &c,
                      QWidget *extra = nullptr, const Aspetto &aspetto = {});
    ~Selezione_partner();
    // The orders' summaries' filters: the customers' ISO code, agent, status,
    // category, group, zone and region; the suppliers' ISO code and status.
    static QStringList Filtri_ordini(bool cliente);

    ui::ComboBox *CB_TIPOORD = nullptr;
    ui::AlignEdit *AE_DAMMCC = nullptr, *AE_DASSSS = nullptr, *AE_AMMCC = nullptr, *AE_ASSSS = nullptr;
    ui::CodeEdit *ED_DANOME = nullptr, *ED_ANOME = nullptr;
    ui::LookupButton *BTR_DAMCSS = nullptr, *BTR_AMCSS = nullptr;

    // The ordering's ends: the first and the last partner in that order.
    void CB_TIPOORDChange();
    bool Per_nome() const;
    // The filters and their descriptions cleared, the ordering back to
    // account code over every partner.
    void Azzera();
    // The accounts list for one end (true: the start).
    void Lista(bool da);
    // A field left; false when it is none of the part's.
    bool Uscita(QWidget *w, bool cambiato);
    // The agent filter without the inactive agents in its list, an inactive
    // one typed taken with a warning.
    void Agenti_attivi();
    const Estremo_conto &Da() const;
    const Estremo_conto &A() const;
    // A filter's text (trimmed, upper case) and number.
    QString Filtro(const char *campo) const;
    int Filtro_numero(const char *campo) const;
    QString Descrizione_filtro(const char *campo) const;
    // The range (by name on UPPER(RAG_SOC), by code on MMCC*10000+SSSS) and
    // the partner filters given, on the alias k; conto, when given, is the
    // code expression of the range (the document's own account).
    void Condizioni(Condizioni_sql &c, const QString &k, const QString &conto = {}) const;
    // The print headings of the selection: the range ("Da codice : ..." or
    // "Da cliente : ..."), the partner filters given ("St. : ...", "Codice
    // Iso : ") and the zone, region and agent given.
    QString Testo_intervallo() const;
    QString Testo_filtri() const;
    QString Testo_aree() const;

private:
    QWidget *m_form;
    bool m_cliente;
    std::unique_ptr<Intervallo_conti> m_intervallo;
    std::unique_ptr<Filtri_conti> m_filtri;
    QStringList m_campi_filtro;
    bool m_spegni_altro_modo = false;
};

} // namespace vorn
