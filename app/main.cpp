// KorvelGas: natural-gas analysis processing by GOST 31371 and GOST 31369.
int main()
{
    return 0;
}
