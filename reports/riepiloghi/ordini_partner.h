#pragma once
// The order lines of the working year customer by customer (supplier by
// supplier) and order by order: ordered and delivered quantities and
// values (the header discounts in cascade), for customers the cost at a
// chosen basis, the revenue net of commission and premium and the markups;
// walked partner -> order -> line into a work table, shown grouped by
// partner and order, printed in detail or one row per order. On the
// customer side Enter (or a click) on the "A" column switches a line's
// arrival mark.

#include "platform/ui/widgets_fwd.h"
#include "selezioni/lista_stampa.h"

#include <memory>

class QModelIndex;

namespace vorn {

class Selezione_partner;

// A line's figures in the lists by partner.
struct Valori_riga_partner
{
    double valore = 0, consegnato = 0, costo = 0, ricavo = 0, ricavo_premio = 0, ricarico = 0, ricarico_premio = 0;
};
// importo: the line's value after the header discounts (0 for a line
// without value); costo_unitario, premio %: of its item; provv: the
// line's commission %; a "V" line has no revenue.
Valori_riga_partner Valori_riga_ordine(double importo, double qtaord, double qtacons, double costo_unitario,
                                       double provv, double premio, bool varia);

class Ordini_partner : public Lista_stampa
{
public:
    Ordini_partner(QWidget *owner, bool cliente);
    ~Ordini_partner() override;

    bool formShow() override;
    void Azzera_variabili() override;
    void Esegui() override;
    // The designer on the summary template when "Lista riepilogativa" is
    // "Si", else on the detail one.
    void Image4DblClick() override;

    Selezione_partner &Partner() { return *m_partner; }
    ui::ComboBox *CB_TIPOLISTA = nullptr, *CB_RIEPILOGA = nullptr, *CB_STATO = nullptr, *CB_COSTO = nullptr;
    QLineEdit *ED_SIGLA = nullptr;
    ui::DateEdit *ME_DATAINI = nullptr, *ME_DATAFIN = nullptr, *ME_DATACONINI = nullptr, *ME_DATACONFIN = nullptr;
    ui::AlignEdit *AE_NUMEROINI = nullptr, *AE_NUMEROFIN = nullptr;
    ui::ToolButton *TB_RAGGRUPPA = nullptr, *TB_ESPANDE = nullptr;

    // The arrival mark of the line at i (customers; Enter or a click on "A").
    void Cambia_arrivato(const QModelIndex &i);

    static QByteArray Layout_dettaglio(bool cliente);
    static QByteArray Layout_riepilogo(bool cliente);

protected:
    bool Controlli() override;
    void Istruzione(QString &sql, std::vector<SqlValue> &valori) const override;
    bool Interroga() override;
    std::vector<std::pair<QString, QString>> Etichette() const override;
    int Tag() const override;
    void Prepara_stampa(report::Report &r) override;
    std::vector<std::unique_ptr<report::Pipeline>> Pipeline_stampa(report::Pipeline &righe) override;
    void Uscita_campo(QWidget *w, bool cambiato) override;
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;

private:
    bool Genera_righe();
    bool Riepilogativa() const;
    // The template of the list kind chosen.
    void Scegli_modello();

    bool m_cliente;
    bool m_solo_residui = false;
    std::unique_ptr<Selezione_partner> m_partner;
    struct Tabelle;
    std::unique_ptr<Tabelle> m_t;
};

} // namespace vorn
