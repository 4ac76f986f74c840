#pragma once
// An Avanzamento that records what a routine shows and leaves its loop at
// the step asked for, with no widgets and no Esc to post.

#include "lib/interfaccia/avanzamento.h"

#include <QHash>
#include <QStringList>

namespace vorn::test {

class Avanzamento_prova : public Avanzamento
{
public:
    int pannelli_barra = 0;
    int abbandona_al_passo = 0; // 1 = the first step; 0 never
    QStringList operazioni;     // "caption|hourglass|question" of each operation, once ended
    QStringList testi;          // every text shown, "panel:text"
    int passi = 0;
    int aperte = 0;               // operations not yet ended
    QHash<int, QString> iniziali; // the bar's texts before the routine (-1 the simple text)

    int pannelli() const override { return pannelli_barra; }
    QString testo(int pannello) const override { return iniziali.value(pannello); }
    void mostra(const QString &testo, int pannello) override
    {
        testi << QString::number(pannello) + QLatin1Char(':') + testo;
    }
    void inizia(const QString &titolo, bool clessidra) override
    {
        ++aperte;
        m_corrente.push_back(titolo + (clessidra ? QStringLiteral("|si|") : QStringLiteral("|no|")));
    }
    void termina() override
    {
        --aperte;
        if (!m_corrente.isEmpty())
            operazioni << m_corrente.takeLast();
    }
    void domanda(const QString &testo) override
    {
        if (!m_corrente.isEmpty())
            m_corrente.last() += testo;
    }
    // The questions asked with the stop icon, besides the operation's.
    QStringList domande_stop;
    void domanda_stop(const QString &testo) override
    {
        domande_stop << testo;
        domanda(testo);
    }
    bool abbandonato() override { return ++passi == abbandona_al_passo && !senza_esc; }
    void senza_abbandono() override { senza_esc = true; }
    bool senza_esc = false; // the routine said Esc cannot stop it
    void progresso(int posizione, int massimo) override
    {
        posizioni << QStringLiteral("%1/%2").arg(posizione).arg(massimo);
    }
    QStringList posizioni; // every "position/maximum" reported

private:
    QStringList m_corrente;
};

} // namespace vorn::test
