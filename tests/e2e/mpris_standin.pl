#!/usr/bin/perl
# A stand-in MPRIS player for the adapter's checks, on the session bus it is started on.
#   mpris_standin.pl NAME good    TITLE-FILE   plays the title in TITLE-FILE; a new title there is
#                                              announced with PropertiesChanged within 20 ms
#   mpris_standin.pl NAME chatty  TITLE-FILE   the same, and changes its volume ten times a second
#   mpris_standin.pl NAME flood   RATE         plays "Enchente" and sends RATE volume changes a second
#   mpris_standin.pl NAME hung                 takes the name and never answers anything
#   mpris_standin.pl NAME slow    MS           plays "Lenta", answering nothing for its first MS ms
#   mpris_standin.pl NAME late    MS           plays "Tardia", answering nothing for its first MS ms,
#                                              then announces its title with PropertiesChanged
# It prints "ready" once its name is on the bus.

use strict;
use warnings;

use Net::DBus::Binding::Bus;
use Net::DBus::Binding::Message;
use Net::DBus::Binding::Message::Error;
use Net::DBus::Binding::Message::MethodReturn;
use Net::DBus::Binding::Message::Signal;
use Net::DBus::Binding::Value;
use Net::DBus::Reactor;
use Time::HiRes ();

use constant PATH       => '/org/mpris/MediaPlayer2';
use constant ROOT       => 'org.mpris.MediaPlayer2';
use constant PLAYER     => 'org.mpris.MediaPlayer2.Player';
use constant PROPERTIES => 'org.freedesktop.DBus.Properties';

my ($name, $mode, $arg) = @ARGV;
die "uso: mpris_standin.pl NAME good|chatty|flood|hung|slow|late [ARG]\n" unless defined $mode;
$| = 1;

my $bus = Net::DBus::Binding::Bus->new(type => &Net::DBus::Binding::Bus::SESSION);
$bus->request_name("org.mpris.MediaPlayer2.$name");
print "ready\n";
if ($mode eq 'hung') {
    sleep 1 while 1;
}

sub typed { Net::DBus::Binding::Value->new(@_) }
sub string { typed(&Net::DBus::Binding::Message::TYPE_STRING, $_[0]) }
my $sv = [&Net::DBus::Binding::Message::TYPE_DICT_ENTRY,
    [&Net::DBus::Binding::Message::TYPE_STRING, [&Net::DBus::Binding::Message::TYPE_VARIANT]]];

my %fixed = (flood => 'Enchente', slow => 'Lenta', late => 'Tardia');
my $title = $fixed{$mode} // read_title();
my $volume = 0.5;
my $started = Time::HiRes::time();

sub read_title {
    open my $fh, '<', $arg or return 'Sem título';
    my $line = <$fh> // '';
    chomp $line;
    return length $line ? $line : 'Sem título';
}

sub metadata {
    return typed($sv, {
        'mpris:trackid' => typed(&Net::DBus::Binding::Message::TYPE_OBJECT_PATH, "/$name/1"),
        'xesam:title'   => string($title),
        'xesam:artist'  => typed([&Net::DBus::Binding::Message::TYPE_ARRAY,
            [&Net::DBus::Binding::Message::TYPE_STRING]], ['Banda']),
        'mpris:length'  => typed(&Net::DBus::Binding::Message::TYPE_INT64, 180_000_000),
    });
}

sub player_properties {
    return {
        PlaybackStatus => string('Playing'),
        Metadata       => metadata(),
        Rate           => typed(&Net::DBus::Binding::Message::TYPE_DOUBLE, 1.0),
        Volume         => typed(&Net::DBus::Binding::Message::TYPE_DOUBLE, $volume),
        Position       => typed(&Net::DBus::Binding::Message::TYPE_INT64,
            int((Time::HiRes::time() - $started) * 1e6)),
    };
}

sub root_properties {
    return { Identity => string("Stand-in $name"), DesktopEntry => string($name) };
}

my $introspection = <<"XML";
<node>
  <interface name="org.freedesktop.DBus.Introspectable">
    <method name="Introspect"><arg type="s" direction="out"/></method>
  </interface>
  <interface name="org.freedesktop.DBus.Properties">
    <method name="Get"><arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="v" direction="out"/></method>
    <method name="GetAll"><arg type="s" direction="in"/><arg type="a{sv}" direction="out"/></method>
    <signal name="PropertiesChanged"><arg type="s"/><arg type="a{sv}"/><arg type="as"/></signal>
  </interface>
  <interface name="org.mpris.MediaPlayer2"/>
  <interface name="org.mpris.MediaPlayer2.Player">
    <method name="Play"/><method name="Pause"/>
    <signal name="Seeked"><arg type="x"/></signal>
  </interface>
</node>
XML

$bus->register_object_path(PATH, sub {
    my ($con, $msg) = @_;
    my $member = $msg->get_member // '';
    my @args = $msg->get_args_list;
    my $reply = Net::DBus::Binding::Message::MethodReturn->new(call => $msg);
    if ($member eq 'Introspect') {
        $reply->append_args_list(string($introspection));
    } elsif ($member eq 'GetAll') {
        my $all = ($args[0] // '') eq PLAYER ? player_properties() : ($args[0] // '') eq ROOT ? root_properties() : {};
        $reply->append_args_list(typed($sv, $all));
    } elsif ($member eq 'Get') {
        my $all = ($args[0] // '') eq PLAYER ? player_properties() : root_properties();
        my $value = $all->{ $args[1] // '' } // string('');
        my $iter = $reply->iterator(1);
        $iter->append($value, [&Net::DBus::Binding::Message::TYPE_VARIANT]);
    } elsif ($member eq 'Play' || $member eq 'Pause') {
        # Nothing changes: the checks never send.
    } else {
        $reply = Net::DBus::Binding::Message::Error->new(replyto => $msg,
            name => 'org.freedesktop.DBus.Error.UnknownMethod', description => "no $member");
    }
    $con->send($reply);
});

sub changed {
    my (%properties) = @_;
    my $signal = Net::DBus::Binding::Message::Signal->new(object_path => PATH, interface => PROPERTIES,
        signal_name => 'PropertiesChanged');
    $signal->append_args_list(string(PLAYER), typed($sv, \%properties),
        typed([&Net::DBus::Binding::Message::TYPE_ARRAY, [&Net::DBus::Binding::Message::TYPE_STRING]], []));
    $bus->send($signal);
}

sub volume_step {
    $volume = $volume >= 0.9 ? 0.1 : $volume + 0.01;
    changed(Volume => typed(&Net::DBus::Binding::Message::TYPE_DOUBLE, $volume));
}

# Busy starting up: the calls made meanwhile wait on the bus, and are answered after.
Time::HiRes::sleep($arg / 1000) if $mode eq 'slow' || $mode eq 'late';
my $reactor = Net::DBus::Reactor->new;
$reactor->manage($bus);
if ($mode eq 'late') {
    my $once;
    $once = $reactor->add_timeout(0, sub {
        $reactor->remove_timeout($once);
        changed(Metadata => metadata(), PlaybackStatus => string('Playing'));
        $bus->flush;
    });
}
if ($mode eq 'good' || $mode eq 'chatty') {
    $reactor->add_timeout(20, sub {
        my $now = read_title();
        return if $now eq $title;
        $title = $now;
        changed(Metadata => metadata());
    });
}
$reactor->add_timeout(100, \&volume_step) if $mode eq 'chatty';
if ($mode eq 'flood') {
    # RATE a second in all: in bursts every 10 ms, or one at a time when that is fewer than 100.
    my $rate = $arg // 10_000;
    my $burst = $rate >= 100 ? int($rate / 100) : 1;
    $reactor->add_timeout($rate >= 100 ? 10 : int(1000 / $rate), sub {
        volume_step() for 1 .. $burst;
        $bus->flush;
    });
}
$reactor->run;
